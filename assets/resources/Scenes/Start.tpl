{
  "name": "Launcher",
  "components": [
    {"type": "RoguelikeLauncher"}
  ],
  "children": [
    {
      "name": "Main Camera",
      "components": [
        {"type": "Camera", "fieldOfView": 45, "main": true, "clearColor": [0.08, 0.09, 0.12, 1], "fogSky": true},
        {"type": "CameraController", "cameraOffset": [0, 6, 9], "yAngle": 0, "storySmoothMoveTime": 1}
      ]
    },
    {
      "name": "FocusLight",
      "components": [{"type": "AutoForcusLight", "heighOffset": 2.2, "m_light": {"$ref": "FocusLight/Lamp"}}],
      "children": [
        {"name": "Lamp", "components": [{"type": "Light", "lightType": "point", "color": [1.0, 0.84, 0.62, 1], "intensity": 1.1, "range": 7}]}
      ]
    }
  ]
}
