{
  "name": "Barrel",
  "components": [
    {"type": "Model", "model": "Models/Items/Barrel"},
    {"type": "BoxCollider", "size": [0.7, 0.95, 0.7], "center": [0, 0.475, 0]}
  ]
}
