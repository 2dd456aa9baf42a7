{
  "name": "Avatar_GoblinBrute",
  "layer": 8,
  "components": [
    {
      "type": "Model",
      "model": "Models/Grunt/Grunt",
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
          "part": "Body/Hips/Spine/ArmR/ForearmR/HandR/WeaponHand/Cleaver",
          "components": [
            {
              "type": "Weapon",
              "hitPointList": [
                {
                  "$ref": "Body/Hips/Spine/ArmR/ForearmR/HandR/WeaponHand/Cleaver/HitPoint0"
                },
                {
                  "$ref": "Body/Hips/Spine/ArmR/ForearmR/HandR/WeaponHand/Cleaver/HitPoint1"
                }
              ]
            }
          ]
        }
      ]
    },
    {
      "type": "Animator",
      "controller": "Models/Grunt/Grunt"
    },
    {
      "type": "KernoAvatarAgent",
      "m_config": "Avatar_Database/Avatars/Avatar_GoblinBrute",
      "unscaleAvatarBodyRange": 0.5,
      "m_WeaponHandle": {
        "$ref": "Body/Hips/Spine/ArmR/ForearmR/HandR/WeaponHand"
      },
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
    },
    {
      "type": "PointLightObstructAgent",
      "range": 0.5
    }
  ]
}
