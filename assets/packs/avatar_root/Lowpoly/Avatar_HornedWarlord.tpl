{
  "name": "Avatar_HornedWarlord",
  "layer": 8,
  "components": [
    {
      "type": "Model",
      "model": "Models/Boss/Boss",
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
          "part": "Body/Hips/Spine/ArmR/ForearmR/HandR/WeaponHand/GreatAxe",
          "components": [
            {
              "type": "Weapon",
              "hitPointList": [
                {
                  "$ref": "Body/Hips/Spine/ArmR/ForearmR/HandR/WeaponHand/GreatAxe/HitPoint0"
                },
                {
                  "$ref": "Body/Hips/Spine/ArmR/ForearmR/HandR/WeaponHand/GreatAxe/HitPoint1"
                },
                {
                  "$ref": "Body/Hips/Spine/ArmR/ForearmR/HandR/WeaponHand/GreatAxe/HitPoint2"
                }
              ]
            }
          ]
        }
      ]
    },
    {
      "type": "Animator",
      "controller": "Models/Boss/Boss"
    },
    {
      "type": "KernoAvatarAgent",
      "m_config": "Avatar_Database/Avatars/Avatar_HornedWarlord",
      "unscaleAvatarBodyRange": 0.8,
      "m_WeaponHandle": {
        "$ref": "Body/Hips/Spine/ArmR/ForearmR/HandR/WeaponHand"
      },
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
    },
    {
      "type": "PointLightObstructAgent",
      "range": 0.8
    },
    {
      "type": "AfterImageCreator",
      "IntervalTime": 0.15,
      "LifeTime": 0.6,
      "AfterImageColor": [[0, 0.62, 0.42, 1.0, 0.7], [0.6, 0.45, 0.25, 0.9, 0.4], [1, 0.28, 0.12, 0.6, 0]],
      "RimScale": 1.5,
      "RimColor": [0.8, 0.65, 1.0, 1]
    }
  ]
}
