{
  "name": "Avatar_StoneGolem",
  "layer": 8,
  "components": [
    {
      "type": "KernoAvatarAgent",
      "m_config": "Avatar_Database/Avatars/Avatar_StoneGolem",
      "unscaleAvatarBodyRange": 1.1,
      "avatarAttackRange": 3.5,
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
      "template": "Models/StoneGolem",
      "name": "Model"
    },
    {
      "name": "BackPivot",
      "position": [
        0,
        2.45,
        -0.66
      ]
    },
    {
      "name": "HpPivot",
      "position": [
        0,
        3.8,
        0
      ]
    },
    {
      "name": "BodyFront",
      "position": [
        0,
        1.87,
        1.1
      ]
    }
  ]
}
