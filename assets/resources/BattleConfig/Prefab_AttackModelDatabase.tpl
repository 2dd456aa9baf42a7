{
  "name": "Prefab_AttackModelDatabase",
  "components": [
    {
      "type": "ConfigRecommender",
      "ConfigList": ["BattleConfig/AttackModelDatabase"]
    }
  ]
}
