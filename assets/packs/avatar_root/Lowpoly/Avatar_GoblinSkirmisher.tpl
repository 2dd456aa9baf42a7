{
  "name": "Avatar_GoblinSkirmisher",
  "layer": 8,
  "components": [
    {
      "type": "Model",
      "model": "Models/Runner/Runner"
    },
    {
      "type": "Animator",
      "controller": "Models/Runner/Runner"
    },
    {
      "type": "KernoAvatarAgent",
      "m_config": "Avatar_Database/Avatars/Avatar_GoblinSkirmisher",
      "unscaleAvatarBodyRange": 0.35,
      "avatarAttackRange": 1.6,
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
