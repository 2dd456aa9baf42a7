#pragma once

class Avatar;

// What a state of the state-graph AI does at its begin, in every update and at its end.
class BattleAI_StateLogicBase {
public:
    virtual ~BattleAI_StateLogicBase() = default;
    virtual void OnStateBegin(Avatar* avatar) { (void)avatar; }
    virtual void OnStateUpdate(Avatar* avatar) { (void)avatar; }
    virtual void OnStateEnd(Avatar* avatar) { (void)avatar; }
};

class BattleAI_StateLogicIdle : public BattleAI_StateLogicBase {
public:
    void OnStateBegin(Avatar*) override {}
    void OnStateUpdate(Avatar*) override {}
    void OnStateEnd(Avatar*) override {}
};

// Chases: pushes move_ai into the avatar's queue.
class BattleAI_StateLogicFollow : public BattleAI_StateLogicBase {
public:
    void OnStateBegin(Avatar* avatar) override;
    void OnStateUpdate(Avatar* avatar) override;
};

// Attacks: pushes attack_b when no attack is available, and faces the target.
class BattleAI_StateLogicAttack : public BattleAI_StateLogicBase {
public:
    void OnStateBegin(Avatar* avatar) override;
    void OnStateUpdate(Avatar* avatar) override;

private:
    static void Attack(Avatar* avatar, bool log);
};
