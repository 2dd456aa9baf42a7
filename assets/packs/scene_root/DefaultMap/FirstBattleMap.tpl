{
  "name": "FirstBattleMap",
  "components": [{"type": "RoguelikeMap"}],
  "children": [
    {"name": "Floor", "components": [
      {"type": "Model", "model": "Models/Floor/Floor"},
      {"type": "BoxCollider", "size": [24, 1, 24], "center": [0, -0.5, 0]}]},
    {"name": "Sun", "rotation": [52, 35, 0], "components": [
      {"type": "Light", "color": [1.0, 0.94, 0.84, 1], "intensity": 1.1, "shadows": true, "shadowStrength": 0.7,
       "shadowDistance": 30, "ambientColor": [0.46, 0.5, 0.6, 1]}]}
  ]
}
