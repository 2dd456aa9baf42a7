{
  "name": "Avatar_GoblinShaman",
  "layer": 8,
  "components": [
    {
      "type": "Model",
      "model": "Models/Caster/Caster",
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
          "part": "Body/Hips/Spine/ArmR/ForearmR/HandR/WeaponHand/Staff",
          "components": [
            {
              "type": "Weapon",
              "hitPointList": [
                {
                  "$ref": "Body/Hips/Spine/ArmR/ForearmR/HandR/WeaponHand/Staff"
                },
                {
                  "$ref": "Body/Hips/Spine/ArmR/ForearmR/HandR/WeaponHand/Staff/CastPoint"
                }
              ]
            }
          ]
        }
      ]
    },
    {
      "type": "Animator",
      "controller": "Models/Caster/Caster"
    },
    {
      "type": "KernoAvatarAgent",
      "m_config": "Avatar_Database/Avatars/Avatar_GoblinShaman",
      "unscaleAvatarBodyRange": 0.4,
      "m_WeaponHandle": {
        "$ref": "Body/Hips/Spine/ArmR/ForearmR/HandR/WeaponHand"
      },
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
    },
    {
      "type": "PointLightObstructAgent",
      "range": 0.4
    }
  ]
}
