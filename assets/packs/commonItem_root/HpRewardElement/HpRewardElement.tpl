{
  "name": "HpRewardElement",
  "components": [
    {"type": "Model", "model": "Models/Items/HpBox"},
    {"type": "BoxCollider", "size": [1.0, 0.75, 0.7], "center": [0, 0.375, 0]},
    {"type": "Animation", "enabled": false, "clip": "Models/Items/BoxOpen", "playAutomatically": true},
    {"type": "SceneObjectAgent_Animation", "m_animator": {"$ref": "", "$component": "Animation"}}
  ]
}
