{
  "name": "Avatar_GoblinBrute",
  "layer": 8,
  "components": [
    {
      "type": "Model",
      "model": "Models/Grunt/Grunt"
    },
    {
      "type": "Animator",
      "controller": "Models/Grunt/Grunt"
    },
    {
      "type": "KernoAvatarAgent",
      "m_config": "Avatar_Database/Avatars/Avatar_GoblinBrute",
      "unscaleAvatarBodyRange": 0.5,
      "avatarAttackRange": 2.2,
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
