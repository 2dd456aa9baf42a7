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
    }
  ]
}
