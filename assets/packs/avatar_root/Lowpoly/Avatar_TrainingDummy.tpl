{
  "name": "Avatar_TrainingDummy",
  "layer": 8,
  "components": [
    {
      "type": "KernoAvatarAgent",
      "m_config": "Avatar_Database/Avatars/Avatar_TrainingDummy",
      "unscaleAvatarBodyRange": 0.45,
      "avatarAttackRange": 0.0,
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
      "template": "Models/TrainingDummy",
      "name": "Model"
    },
    {
      "name": "BackPivot",
      "position": [
        0,
        1.22,
        -0.27
      ]
    },
    {
      "name": "HpPivot",
      "position": [
        0,
        2.1,
        0
      ]
    },
    {
      "name": "BodyFront",
      "position": [
        0,
        0.94,
        0.45
      ]
    }
  ]
}
