{
  "name": "ScreenMask",
  "active": false,
  "components": [
    {"type": "Canvas", "sortingOrder": 150},
    {"type": "CanvasRaycaster"}
  ],
  "children": [
    {"name": "Bg", "components": [
      {"type": "RectTransform", "stretch": true},
      {"type": "Image", "color": [0, 0, 0, 1]}]}
  ]
}
