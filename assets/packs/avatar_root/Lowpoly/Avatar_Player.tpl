{
  "name": "Avatar_Player",
  "layer": 8,
  "components": [
    {
      "type": "KernoAvatarAgent",
      "m_config": "Avatar_Database/Avatars/Avatar_Player",
      "unscaleAvatarBodyRange": 0.4,
      "avatarAttackRange": 2.0,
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
      "template": "Models/Player",
      "name": "Model"
    },
    {
      "name": "BackPivot",
      "position": [
        0,
        1.3,
        -0.24
      ]
    },
    {
      "name": "HpPivot",
      "position": [
        0,
        2.2,
        0
      ]
    },
    {
      "name": "BodyFront",
      "position": [
        0,
        0.99,
        0.4
      ]
    }
  ]
}
