{
  "name": "Weapon_Greatsword",
  "components": [
    {
      "type": "Model",
      "model": "Models/Weapons/Greatsword"
    },
    {
      "type": "Weapon",
      "hitPointList": [
        {"$ref": "Greatsword/HitPoint0"},
        {"$ref": "Greatsword/HitPoint1"}
      ],
      "fadeSpeed": 0.01
    },
    {
      "type": "MeleeWeaponTrail",
      "enabled": false,
      "_emit": false,
      "_material": "Models/Materials/WeaponTrail",
      "_lifeTime": 0.3,
      "_colors": [[1.0, 0.9, 0.6, 0.85], [1.0, 0.45, 0.15, 0.45], [0.8, 0.12, 0.05, 0.0]],
      "_sizes": [1.0, 0.85],
      "_minVertexDistance": 0.06,
      "_maxVertexDistance": 0.7,
      "_maxAngle": 3,
      "subdivisions": 5,
      "_base": {"$ref": "Greatsword/TrailBase"},
      "_tip": {"$ref": "Greatsword/TrailTip"}
    }
  ]
}
