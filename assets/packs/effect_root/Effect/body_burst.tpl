{
  "name": "body_burst",
  "components": [
    {
      "type": "BodyEffect",
      "population": 600,
      "range": 6,
      "moveFactor": 0.045,
      "noiseFactor": 0.012,
      "meshScaleFactor": 0.975,
      "targetPosition": {
        "$ref": "Core"
      },
      "material": "Material/BodyBurst",
      "compute": "GpuFx/BodyEffect",
      "mesh": {
        "shape": "box",
        "size": [
          0.11,
          0.11,
          0.11
        ],
        "color": "#ffffff"
      },
      "mesh_shape": [
        {
          "shape": "capsule",
          "size": [
            0.9,
            1.7,
            0.9
          ],
          "offset": [
            0,
            0.85,
            0
          ],
          "segments": 10
        },
        {
          "shape": "sphere",
          "size": [
            0.7,
            0.7,
            0.7
          ],
          "offset": [
            0,
            1.9,
            0
          ],
          "segments": 8
        }
      ]
    }
  ],
  "children": [
    {
      "name": "Core",
      "position": [
        0,
        0.9,
        0
      ]
    },
    {
      "name": "Flash",
      "position": [
        0,
        0.9,
        0
      ],
      "components": [
        {
          "type": "ParticleSystem",
          "bursts": [
            {
              "time": 0,
              "count": 1
            }
          ],
          "lifetime": 0.3,
          "startSpeed": 0,
          "startSize": 2.4,
          "space": "local",
          "startColor": "#c9a0ff",
          "sizeOverLife": [
            0.4,
            1.3
          ],
          "colorOverLife": [
            "#ffffffc0",
            "#ffffff00"
          ]
        }
      ]
    }
  ]
}
