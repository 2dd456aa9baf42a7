{
  "name": "DevMirrorSky",
  "position": [0, 0, 80],
  "children": [
    {
      "name": "SkyCamera",
      "position": [0, 2.5, -7],
      "rotation": [12, 0, 0],
      "components": [
        {"type": "Camera", "clearFlags": "skybox", "depth": 10, "main": false, "fieldOfView": 55},
        {"type": "Skybox", "material": "Material/SkyGradient"}
      ]
    },
    {
      "name": "MirrorFloor",
      "components": [
        {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [12, 0.02, 12]}, "material": "Material/MirrorFloor",
         "castShadows": false},
        {"type": "CMirrorReflection", "mTextureSize": 512, "mReflectLayers": [0], "mTargetCamera": {"$ref": "SkyCamera"}}
      ]
    },
    {
      "name": "Crate",
      "position": [0, 0.02, 1],
      "components": [{"type": "Model", "model": "Models/Items/Crate"}]
    }
  ]
}
