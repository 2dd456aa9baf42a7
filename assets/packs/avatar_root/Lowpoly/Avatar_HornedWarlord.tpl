{
  "name": "Avatar_HornedWarlord",
  "layer": 8,
  "components": [
    {
      "type": "Model",
      "model": "Models/Boss/Boss"
    },
    {
      "type": "Animator",
      "controller": "Models/Boss/Boss"
    },
    {
      "type": "KernoAvatarAgent",
      "m_config": "Avatar_Database/Avatars/Avatar_HornedWarlord",
      "unscaleAvatarBodyRange": 0.8,
      "avatarAttackRange": 3.5,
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
