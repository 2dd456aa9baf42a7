{
  "name": "Avatar_TrainingDummy",
  "layer": 8,
  "components": [
    {
      "type": "Model",
      "model": "Models/Dummy/Dummy"
    },
    {
      "type": "Animator",
      "controller": "Models/Dummy/Dummy"
    },
    {
      "type": "KernoAvatarAgent",
      "m_config": "Avatar_Database/Avatars/Avatar_TrainingDummy",
      "unscaleAvatarBodyRange": 0.4,
      "avatarAttackRange": 0.0,
      "m_HpPivot": {
        "$ref": "Body/HpPivot"
      },
      "m_bodyFront": {
        "$ref": "Body/Post/Torso/BodyFront"
      }
    },
    {
      "type": "PointLightObstructAgent",
      "range": 0.4
    }
  ]
}
