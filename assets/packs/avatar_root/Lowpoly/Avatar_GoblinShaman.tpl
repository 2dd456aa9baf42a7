{
  "name": "Avatar_GoblinShaman",
  "layer": 8,
  "components": [
    {
      "type": "Model",
      "model": "Models/Caster/Caster"
    },
    {
      "type": "Animator",
      "controller": "Models/Caster/Caster"
    },
    {
      "type": "KernoAvatarAgent",
      "m_config": "Avatar_Database/Avatars/Avatar_GoblinShaman",
      "unscaleAvatarBodyRange": 0.4,
      "avatarAttackRange": 9.0,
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
