{
  "name": "UI_GameStory",
  "active": false,
  "components": [
    {"type": "Canvas", "sortingOrder": 58},
    {"type": "CanvasRaycaster"},
    {"type": "UI_GameStory", "m_bg": {"$ref": "Bg"}, "nameText": {"$ref": "Panel/Name"},
     "wordsText": {"$ref": "Panel/Words"}, "speakerImage": {"$ref": "Portrait/Frame/Picture"},
     "nextIcon": {"$ref": "Panel/Next"}, "moveRange": 0.5, "moveSpeed": 6}
  ],
  "children": [
    {"name": "Bg", "components": [
      {"type": "RectTransform", "stretch": true},
      {"type": "RawImage", "color": [0, 0, 0, 0.5]},
      {"type": "Button", "onClick": [{"component": "UI_GameStory", "method": "MoveNextWords"}]}]},
    {"name": "Portrait", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [80, 50], "sizeDelta": [460, 460]},
      {"type": "Image", "color": [0.83, 0.65, 0.32, 1], "raycastTarget": false}],
     "children": [
      {"name": "Frame", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [8, 8], "offsetMax": [-8, -8]},
        {"type": "Image", "color": [0.16, 0.2, 0.3, 1], "raycastTarget": false}],
       "children": [
        {"name": "Glow", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.55], "offsetMin": [0, 0], "offsetMax": [0, 0]},
          {"type": "Image", "color": [0.1, 0.12, 0.2, 1], "raycastTarget": false}]},
        {"name": "Picture", "components": [
          {"type": "RectTransform", "stretch": true},
          {"type": "RawImage", "color": [1, 1, 1, 1], "raycastTarget": false}]}]}]},
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "offsetMin": [560, 50], "offsetMax": [-80, 370]},
      {"type": "Image", "color": [0.83, 0.65, 0.32, 1]},
      {"type": "Button", "onClick": [{"component": "UI_GameStory", "method": "MoveNextWords"}]}],
     "children": [
      {"name": "Inner", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [6, 6], "offsetMax": [-6, -6]},
        {"type": "Image", "color": [0.06, 0.07, 0.11, 0.96], "raycastTarget": false}]},
      {"name": "NameBand", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [6, -6], "sizeDelta": [420, 78]},
        {"type": "Image", "color": [0.14, 0.15, 0.24, 1], "raycastTarget": false}]},
      {"name": "Name", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [40, -10], "sizeDelta": [380, 70]},
        {"type": "Text", "text": "", "fontSize": 44, "alignment": "MiddleLeft", "color": "#F2D27A", "raycastTarget": false}]},
      {"name": "Words", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [44, 40], "offsetMax": [-90, -104]},
        {"type": "Text", "text": "", "fontSize": 42, "wrap": true, "lineSpacing": 1.2, "alignment": "UpperLeft", "color": [0.94, 0.95, 0.98, 1], "raycastTarget": false}]},
      {"name": "Next", "active": false, "components": [
        {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [0.5, 0.5], "anchoredPosition": [-52, 52], "sizeDelta": [40, 40]},
        {"type": "Image", "sprite": "UI/Hud/Pip", "color": [0.95, 0.8, 0.4, 1], "raycastTarget": false}]}]},
    {"name": "Skip", "components": [
      {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 1], "anchoredPosition": [-96, 354], "sizeDelta": [200, 60]},
      {"type": "Image", "color": [0.12, 0.13, 0.2, 0.92]},
      {"type": "Button", "onClick": [{"component": "UI_GameStory", "method": "SkipStory"}]}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "stretch": true},
       {"type": "Text", "text": "", "fontSize": 36, "alignment": "MiddleCenter", "color": [0.9, 0.92, 0.96, 1], "raycastTarget": false},
       {"type": "LanguageTextAgent", "textKey": "Label_SkipStory"}]}]}
  ]
}
