{
  "name": "Item_GoldCoin",
  "components": [
    {"type": "Model", "model": "Models/Items/GoldCoin"},
    {"type": "SphereCollider", "radius": 0.15, "center": [0, 0.2, 0]},
    {"type": "RigidBody", "mass": 50, "drag": 0.5, "angularDrag": 2}
  ]
}
