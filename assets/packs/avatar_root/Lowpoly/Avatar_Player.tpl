{
  "name": "Avatar_Player",
  "layer": 8,
  "components": [
    {
      "type": "Model",
      "model": "Models/Player/Player"
    },
    {
      "type": "Animator",
      "controller": "Models/Player/Player"
    },
    {
      "type": "KernoAvatarAgent",
      "m_config": "Avatar_Database/Avatars/Avatar_Player",
      "unscaleAvatarBodyRange": 0.4,
      "avatarAttackRange": 2.0,
      "m_HpPivot": {
        "$ref": "Body/HpPivot"
      },
      "backPivot": {
        "$ref": "Body/Hips/Spine/BackPivot"
      },
      "m_bodyFront": {
        "$ref": "Body/Hips/Spine/BodyFront"
      }
    }
  ]
}
