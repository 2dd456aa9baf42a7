{
  "name": "StoreStand",
  "components": [
    {"type": "Model", "model": "Models/Items/StoreStand"},
    {"type": "BoxCollider", "size": [2.3, 2.4, 0.9], "center": [0, 1.2, 0]}
  ]
}
