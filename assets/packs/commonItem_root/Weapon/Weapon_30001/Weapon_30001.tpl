{
  "name": "Weapon_30001",
  "components": [
    {
      "type": "Model",
      "model": "Models/Weapons/Sword30001"
    },
    {
      "type": "Weapon",
      "hitPointList": [
        {"$ref": "Sword30001/HitPoint0"},
        {"$ref": "Sword30001/HitPoint1"}
      ],
      "fadeSpeed": 0.01
    },
    {
      "type": "MeleeWeaponTrail",
      "enabled": false,
      "_emit": false,
      "_material": "Models/Materials/WeaponTrail",
      "_lifeTime": 0.2,
      "_colors": [[0.86, 0.95, 1.0, 0.8], [0.45, 0.7, 1.0, 0.35], [0.3, 0.5, 1.0, 0.0]],
      "_sizes": [1.0, 0.7],
      "_minVertexDistance": 0.05,
      "_maxVertexDistance": 0.5,
      "_maxAngle": 3,
      "subdivisions": 4,
      "_base": {"$ref": "Sword30001/TrailBase"},
      "_tip": {"$ref": "Sword30001/TrailTip"}
    }
  ]
}
