{
  "name": "Fairy",
  "layer": 0,
  "components": [
    {
      "type": "Model",
      "model": "Models/Fairy/Fairy"
    },
    {
      "type": "Animator",
      "controller": "Models/Fairy/Fairy"
    },
    {
      "type": "RigidBody",
      "mass": 8,
      "drag": 6,
      "angularDrag": 5,
      "useGravity": false,
      "constraints": 112
    },
    {
      "type": "SphereCollider",
      "isTrigger": true,
      "radius": 0.2
    }
  ],
  "children": [
    {
      "name": "forcusPos",
      "position": [
        0,
        0.02,
        0
      ]
    },
    {
      "name": "cameraPos",
      "position": [
        0.22,
        0.14,
        1.25
      ]
    },
    {
      "name": "Trail",
      "components": [
        {"type": "MeshRenderer", "material": "Material/Mat_CommonTrail", "castShadows": false, "receiveShadows": false},
        {"type": "TrailTool", "beginePos1": {"$ref": "Trail/Top"}, "beginePos2": {"$ref": "Trail/Bottom"},
         "maxVertexCount": 16, "maxLength": 1, "vertexOffset": 0}
      ],
      "children": [
        {"name": "Top", "position": [0, 0.07, -0.08]},
        {"name": "Bottom", "position": [0, -0.07, -0.08]}
      ]
    }
  ]
}
