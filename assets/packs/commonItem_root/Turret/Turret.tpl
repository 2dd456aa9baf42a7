{
  "name": "Turret",
  "components": [
    {"type": "Model", "model": "Models/Items/Turret"},
    {"type": "BoxCollider", "size": [1.0, 1.3, 1.0], "center": [0, 0.65, 0]}
  ]
}
