{
  "name": "Crate",
  "components": [
    {"type": "Model", "model": "Models/Items/Crate"},
    {"type": "BoxCollider", "size": [0.8, 0.8, 0.8], "center": [0, 0.4, 0]}
  ]
}
