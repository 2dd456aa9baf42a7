{
  "name": "UpgradeAltar",
  "components": [
    {"type": "Model", "model": "Models/Items/UpgradeAltar"},
    {"type": "BoxCollider", "size": [1.5, 2.2, 1.5], "center": [0, 1.1, 0]}
  ]
}
