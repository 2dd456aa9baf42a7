{
  "name": "WeaponDisc",
  "components": [
    {"type": "Model", "model": "Models/Items/WeaponDisc"}
  ]
}
