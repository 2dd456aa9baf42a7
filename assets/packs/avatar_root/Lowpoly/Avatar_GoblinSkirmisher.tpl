{
  "name": "Avatar_GoblinSkirmisher",
  "layer": 8,
  "components": [
    {
      "type": "Model",
      "model": "Models/Runner/Runner",
      "parts": [
        {
          "part": "Body/Hips/Spine/ArmR/ForearmR/HandR/WeaponHand",
          "components": [
            {
              "type": "WeaponHandle"
            }
          ]
        },
        {
          "part": "Body/Hips/Spine/ArmR/ForearmR/HandR/WeaponHand/DaggerR",
          "components": [
            {
              "type": "Weapon",
              "hitPointList": [
                {
                  "$ref": "Body/Hips/Spine/ArmR/ForearmR/HandR/WeaponHand/DaggerR/HitPoint0"
                },
                {
                  "$ref": "Body/Hips/Spine/ArmR/ForearmR/HandR/WeaponHand/DaggerR/HitPoint1"
                }
              ]
            }
          ]
        }
      ]
    },
    {
      "type": "Animator",
      "controller": "Models/Runner/Runner"
    },
    {
      "type": "KernoAvatarAgent",
      "m_config": "Avatar_Database/Avatars/Avatar_GoblinSkirmisher",
      "unscaleAvatarBodyRange": 0.35,
      "m_WeaponHandle": {
        "$ref": "Body/Hips/Spine/ArmR/ForearmR/HandR/WeaponHand"
      },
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
    },
    {
      "type": "PointLightObstructAgent",
      "range": 0.35
    }
  ]
}
