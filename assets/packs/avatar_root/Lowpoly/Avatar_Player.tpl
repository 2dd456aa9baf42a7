{
  "name": "Avatar_Player",
  "layer": 8,
  "components": [
    {
      "type": "Model",
      "model": "Models/Player/Player",
      "parts": [
        {
          "part": "Body/Hips/Spine/ArmR/ForearmR/HandR/WeaponHand",
          "components": [
            {
              "type": "WeaponHandle"
            }
          ]
        }
      ]
    },
    {
      "type": "Animator",
      "controller": "Models/Player/Player"
    },
    {
      "type": "KernoAvatarAgent",
      "m_config": "Avatar_Database/Avatars/Avatar_Player",
      "unscaleAvatarBodyRange": 0.4,
      "m_WeaponHandle": {
        "$ref": "Body/Hips/Spine/ArmR/ForearmR/HandR/WeaponHand"
      },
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
    },
    {
      "type": "PointLightObstructAgent",
      "range": 0.4
    },
    {
      "type": "RagdollComponent",
      "enabled": false,
      "animationCrossFadeTime": 0.1,
      "matFadeTime": 1.0,
      "defaultResetAnimationName": "Damage_Front_Down_StandUp",
      "hipsTrans": {
        "$ref": "Body/Hips"
      },
      "limbs": [
        {
          "part": "Body/Hips",
          "components": [
            {
              "type": "RigidBody",
              "mass": 10
            },
            {
              "type": "BoxCollider",
              "size": [0.36, 0.24, 0.24],
              "center": [0, -0.03, 0]
            }
          ]
        },
        {
          "part": "Body/Hips/Spine",
          "components": [
            {
              "type": "RigidBody",
              "mass": 14
            },
            {
              "type": "BoxCollider",
              "size": [0.38, 0.56, 0.24],
              "center": [0, 0.25, 0]
            },
            {
              "type": "Joint",
              "jointType": "Ball",
              "connectedBody": {
                "$ref": "Body/Hips"
              },
              "axis": [0, 1, 0],
              "swingLimit": 35,
              "twistLimit": 25
            }
          ]
        },
        {
          "part": "Body/Hips/Spine/Head",
          "components": [
            {
              "type": "RigidBody",
              "mass": 5
            },
            {
              "type": "BoxCollider",
              "size": [0.26, 0.3, 0.26],
              "center": [0, 0.16, 0]
            },
            {
              "type": "Joint",
              "jointType": "Ball",
              "connectedBody": {
                "$ref": "Body/Hips/Spine"
              },
              "axis": [0, 1, 0],
              "swingLimit": 40,
              "twistLimit": 40
            }
          ]
        },
        {
          "part": "Body/Hips/Spine/ArmL",
          "components": [
            {
              "type": "RigidBody",
              "mass": 2.5
            },
            {
              "type": "BoxCollider",
              "size": [0.11, 0.3, 0.11],
              "center": [0, -0.14, 0]
            },
            {
              "type": "Joint",
              "jointType": "Ball",
              "connectedBody": {
                "$ref": "Body/Hips/Spine"
              },
              "axis": [0, -1, 0],
              "swingLimit": 85,
              "twistLimit": 45
            }
          ]
        },
        {
          "part": "Body/Hips/Spine/ArmL/ForearmL",
          "components": [
            {
              "type": "RigidBody",
              "mass": 1.8
            },
            {
              "type": "BoxCollider",
              "size": [0.1, 0.34, 0.1],
              "center": [0, -0.16, 0]
            },
            {
              "type": "Joint",
              "jointType": "Ball",
              "connectedBody": {
                "$ref": "Body/Hips/Spine/ArmL"
              },
              "axis": [0, -1, 0],
              "swingLimit": 70,
              "twistLimit": 20
            }
          ]
        },
        {
          "part": "Body/Hips/Spine/ArmR",
          "components": [
            {
              "type": "RigidBody",
              "mass": 2.5
            },
            {
              "type": "BoxCollider",
              "size": [0.11, 0.3, 0.11],
              "center": [0, -0.14, 0]
            },
            {
              "type": "Joint",
              "jointType": "Ball",
              "connectedBody": {
                "$ref": "Body/Hips/Spine"
              },
              "axis": [0, -1, 0],
              "swingLimit": 85,
              "twistLimit": 45
            }
          ]
        },
        {
          "part": "Body/Hips/Spine/ArmR/ForearmR",
          "components": [
            {
              "type": "RigidBody",
              "mass": 1.8
            },
            {
              "type": "BoxCollider",
              "size": [0.1, 0.34, 0.1],
              "center": [0, -0.16, 0]
            },
            {
              "type": "Joint",
              "jointType": "Ball",
              "connectedBody": {
                "$ref": "Body/Hips/Spine/ArmR"
              },
              "axis": [0, -1, 0],
              "swingLimit": 70,
              "twistLimit": 20
            }
          ]
        },
        {
          "part": "Body/Hips/LegL",
          "components": [
            {
              "type": "RigidBody",
              "mass": 7
            },
            {
              "type": "BoxCollider",
              "size": [0.14, 0.4, 0.15],
              "center": [0, -0.2, 0]
            },
            {
              "type": "Joint",
              "jointType": "Ball",
              "connectedBody": {
                "$ref": "Body/Hips"
              },
              "axis": [0, -1, 0],
              "swingLimit": 60,
              "twistLimit": 20
            }
          ]
        },
        {
          "part": "Body/Hips/LegL/ShinL",
          "components": [
            {
              "type": "RigidBody",
              "mass": 4.5
            },
            {
              "type": "BoxCollider",
              "size": [0.13, 0.46, 0.16],
              "center": [0, -0.23, 0.02]
            },
            {
              "type": "Joint",
              "jointType": "Ball",
              "connectedBody": {
                "$ref": "Body/Hips/LegL"
              },
              "axis": [0, -1, 0],
              "swingLimit": 70,
              "twistLimit": 10
            }
          ]
        },
        {
          "part": "Body/Hips/LegR",
          "components": [
            {
              "type": "RigidBody",
              "mass": 7
            },
            {
              "type": "BoxCollider",
              "size": [0.14, 0.4, 0.15],
              "center": [0, -0.2, 0]
            },
            {
              "type": "Joint",
              "jointType": "Ball",
              "connectedBody": {
                "$ref": "Body/Hips"
              },
              "axis": [0, -1, 0],
              "swingLimit": 60,
              "twistLimit": 20
            }
          ]
        },
        {
          "part": "Body/Hips/LegR/ShinR",
          "components": [
            {
              "type": "RigidBody",
              "mass": 4.5
            },
            {
              "type": "BoxCollider",
              "size": [0.13, 0.46, 0.16],
              "center": [0, -0.23, 0.02]
            },
            {
              "type": "Joint",
              "jointType": "Ball",
              "connectedBody": {
                "$ref": "Body/Hips/LegR"
              },
              "axis": [0, -1, 0],
              "swingLimit": 70,
              "twistLimit": 10
            }
          ]
        }
      ]
    }
  ],
  "children": [
    {"name": "forcusPos", "position": [0, 1.45, 0]},
    {"name": "cameraPos", "position": [0.35, 1.65, 1.55]}
  ]
}
