{
  "name": "UI_Loading",
  "active": false,
  "components": [
    {"type": "Canvas", "sortingOrder": 100},
    {"type": "CanvasRaycaster"},
    {"type": "UI_Loading", "m_text": {"$ref": "Percent"}, "m_tips": {"$ref": "Tips"},
     "tipsKeysList": ["LoadingTips01", "LoadingTips02", "LoadingTips03"]}
  ],
  "children": [
    {"name": "Bg", "components": [
      {"type": "RectTransform", "stretch": true},
      {"type": "Image", "color": [0.06, 0.07, 0.1, 1]}]},
    {"name": "Percent", "components": [
      {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "anchoredPosition": [-80, 60], "sizeDelta": [300, 80]},
      {"type": "Text", "text": "0%", "fontSize": 56, "alignment": "LowerRight", "color": [1, 1, 1, 1], "raycastTarget": false}]},
    {"name": "Tips", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 160], "sizeDelta": [-400, 80]},
      {"type": "Text", "text": "", "fontSize": 32, "alignment": "MiddleCenter", "color": [0.8, 0.82, 0.88, 1], "raycastTarget": false}]}
  ]
}
