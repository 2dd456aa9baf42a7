{
  "name": "Avatar_GoblinBrute",
  "layer": 8,
  "components": [
    {
      "type": "KernoAvatarAgent",
      "m_config": "Avatar_Database/Avatars/Avatar_GoblinBrute",
      "unscaleAvatarBodyRange": 0.5,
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
      "template": "Models/GoblinBrute",
      "name": "Model"
    },
    {
      "name": "BackPivot",
      "position": [
        0,
        1.15,
        -0.3
      ]
    },
    {
      "name": "HpPivot",
      "position": [
        0,
        2.0,
        0
      ]
    },
    {
      "name": "BodyFront",
      "position": [
        0,
        0.88,
        0.5
      ]
    }
  ]
}
