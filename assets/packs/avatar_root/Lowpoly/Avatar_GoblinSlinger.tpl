{
  "name": "Avatar_GoblinSlinger",
  "layer": 8,
  "components": [
    {
      "type": "KernoAvatarAgent",
      "m_config": "Avatar_Database/Avatars/Avatar_GoblinSlinger",
      "unscaleAvatarBodyRange": 0.4,
      "avatarAttackRange": 8.0,
      "backPivot": {
        "$ref": "BackPivot"
      },
      "m_HpPivot": {
        "$ref": "HpPivot"
      },
      "m_bodyFront": {
        "$ref": "BodyFront"
      }
    }
  ],
  "children": [
    {
      "template": "Models/GoblinSlinger",
      "name": "Model"
    },
    {
      "name": "BackPivot",
      "position": [
        0,
        1.01,
        -0.24
      ]
    },
    {
      "name": "HpPivot",
      "position": [
        0,
        1.8,
        0
      ]
    },
    {
      "name": "BodyFront",
      "position": [
        0,
        0.77,
        0.4
      ]
    }
  ]
}
