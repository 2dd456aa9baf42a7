{
  "name": "DevInputs",
  "position": [0, 0, 6],
  "children": [
    {
      "name": "KeyDriver",
      "position": [-3, 0, 0],
      "components": [
        {"type": "Model", "model": "Models/Grunt/Grunt"},
        {"type": "Animator", "controller": "Models/Grunt/Grunt"},
        {"type": "AnimationTest", "actionList": ["Attack1", "Attack2", "Attack3", "HeavyAttack"],
         "speedList": [1, 0.5, 1, 1.5]}
      ]
    },
    {
      "name": "ClipTarget",
      "position": [3, 0, 0],
      "components": [
        {"type": "Model", "model": "Models/Dummy/Dummy"},
        {"type": "Animation", "clip": "Models/Dummy/Clips/Idle",
         "clips": ["Models/Dummy/Clips/Stiff", "Models/Dummy/Clips/BigStiff", "Models/Dummy/Clips/KnockDown",
                   "Models/Dummy/Clips/KnockFly", "Models/Dummy/Clips/Dead"],
         "playAutomatically": true}
      ]
    },
    {
      "name": "ClipKeys",
      "components": [
        {"type": "Animations", "TargetChar": {"$ref": "ClipTarget"},
         "Attack01Anim": "Stiff", "Attack02Anim": "BigStiff", "Attack03Anim": "KnockFly",
         "GetHit01Anim": "Stiff", "GetHit02Anim": "BigStiff", "GetHit03Anim": "KnockDown",
         "DieAnim": "Dead", "BlockAnim": "Stiff", "IdleSpecialAnim": "Idle", "AppairAnim": "Idle"}
      ]
    },
    {
      "name": "Swing",
      "position": [0, 0.5, 2],
      "components": [
        {"type": "Model", "model": "Models/Items/Crate"},
        {"type": "Rulemovement", "x_length": 2, "x_speed": 1, "y_length": 1, "y_speed": 0.5}
      ]
    },
    {
      "name": "Spinner",
      "position": [0, 0, -2],
      "components": [
        {"type": "Model", "model": "Models/Items/Barrel"},
        {"type": "AutoRotary", "vector": [0, 90, 0]},
        {"type": "TestCullTarget", "positionOffset": [0, 1, 0]}
      ]
    }
  ]
}
