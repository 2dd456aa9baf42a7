{
  "name": "Avatar_GoblinSkirmisher",
  "layer": 8,
  "components": [
    {
      "type": "KernoAvatarAgent",
      "m_config": "Avatar_Database/Avatars/Avatar_GoblinSkirmisher",
      "unscaleAvatarBodyRange": 0.35,
      "avatarAttackRange": 1.6,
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
      "template": "Models/GoblinSkirmisher",
      "name": "Model"
    },
    {
      "name": "BackPivot",
      "position": [
        0,
        0.94,
        -0.21
      ]
    },
    {
      "name": "HpPivot",
      "position": [
        0,
        1.7,
        0
      ]
    },
    {
      "name": "BodyFront",
      "position": [
        0,
        0.72,
        0.35
      ]
    }
  ]
}
