{
  "name": "UI_GameOver",
  "active": false,
  "components": [
    {"type": "Canvas", "sortingOrder": 60},
    {"type": "CanvasRaycaster"},
    {"type": "UI_GameOver", "m_bg": {"$ref": "Bg"}, "soulStoneText": {"$ref": "Panel/Stats/SoulStone/Value"},
     "jadeText": {"$ref": "Panel/Stats/Jade/Value"}, "overLogText": {"$ref": "Panel/OverLog"}}
  ],
  "children": [
    {"name": "Bg", "components": [
      {"type": "RectTransform", "stretch": true},
      {"type": "RawImage", "color": [0.62, 0.6, 0.68, 1]}]},
    {"name": "Shade", "components": [
      {"type": "RectTransform", "stretch": true},
      {"type": "Image", "color": [0.01, 0.01, 0.03, 0.4], "raycastTarget": false}]},
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [1160, 860]},
      {"type": "Image", "color": [0.83, 0.65, 0.32, 1]}],
     "children": [
      {"name": "Inner", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [8, 8], "offsetMax": [-8, -8]},
        {"type": "Image", "color": [0.07, 0.08, 0.12, 0.98], "raycastTarget": false}]},
      {"name": "TopBand", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -8], "sizeDelta": [-16, 190]},
        {"type": "Image", "color": [0.12, 0.13, 0.2, 1], "raycastTarget": false}]},
      {"name": "Title", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -40], "sizeDelta": [1000, 120]},
        {"type": "Text", "text": "", "fontSize": 84, "alignment": "MiddleCenter", "color": "#F2D27A", "raycastTarget": false},
        {"type": "LanguageTextAgent", "textKey": "Label_GameOver"}]},
      {"name": "Divider", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, -198], "sizeDelta": [760, 4]},
        {"type": "Image", "color": [0.83, 0.65, 0.32, 0.8], "raycastTarget": false}]},
      {"name": "OverLog", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -224], "sizeDelta": [1000, 130]},
        {"type": "Text", "text": "", "fontSize": 40, "wrap": true, "alignment": "MiddleCenter", "color": [0.9, 0.92, 0.96, 1], "raycastTarget": false}]},
      {"name": "Stats", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, -65], "sizeDelta": [1000, 230]}],
       "children": [
        {"name": "SoulStone", "components": [
          {"type": "RectTransform", "anchoredPosition": [-255, 0], "sizeDelta": [490, 220]},
          {"type": "Image", "color": [0.13, 0.12, 0.22, 1], "raycastTarget": false}],
         "children": [
          {"name": "Edge", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [8, 0]},
            {"type": "Image", "color": [0.69, 0.49, 1.0, 1], "raycastTarget": false}]},
          {"name": "Icon", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "anchoredPosition": [30, 0], "sizeDelta": [128, 128]},
            {"type": "Image", "sprite": "Textures/Icon/Icon_SoulStone", "raycastTarget": false}]},
          {"name": "Label", "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1], "anchoredPosition": [178, -30], "sizeDelta": [-194, 50]},
            {"type": "Text", "text": "", "fontSize": 30, "wrap": false, "alignment": "MiddleLeft", "color": [0.78, 0.78, 0.9, 1], "raycastTarget": false},
            {"type": "LanguageTextAgent", "textKey": "Label_SoulStoneTotal"}]},
          {"name": "Value", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0, 0], "anchoredPosition": [178, 30], "sizeDelta": [-194, 100]},
            {"type": "Text", "text": "0", "fontSize": 88, "alignment": "MiddleLeft", "color": [0.88, 0.76, 1.0, 1], "raycastTarget": false}]}]},
        {"name": "Jade", "components": [
          {"type": "RectTransform", "anchoredPosition": [255, 0], "sizeDelta": [490, 220]},
          {"type": "Image", "color": [0.1, 0.17, 0.16, 1], "raycastTarget": false}],
         "children": [
          {"name": "Edge", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [8, 0]},
            {"type": "Image", "color": [0.42, 0.88, 0.62, 1], "raycastTarget": false}]},
          {"name": "Icon", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "anchoredPosition": [30, 0], "sizeDelta": [128, 128]},
            {"type": "Image", "sprite": "Textures/Icon/Icon_Jade", "raycastTarget": false}]},
          {"name": "Label", "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1], "anchoredPosition": [178, -30], "sizeDelta": [-194, 50]},
            {"type": "Text", "text": "", "fontSize": 30, "wrap": false, "alignment": "MiddleLeft", "color": [0.78, 0.9, 0.84, 1], "raycastTarget": false},
            {"type": "LanguageTextAgent", "textKey": "Label_JadeTotal"}]},
          {"name": "Value", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0, 0], "anchoredPosition": [178, 30], "sizeDelta": [-194, 100]},
            {"type": "Text", "text": "0", "fontSize": 88, "alignment": "MiddleLeft", "color": [0.7, 1.0, 0.82, 1], "raycastTarget": false}]}]}]},
      {"name": "BackButton", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 52], "sizeDelta": [480, 112]},
        {"type": "Image", "color": [0.78, 0.36, 0.2, 1]},
        {"type": "Button", "onClick": [{"component": "UI_GameOver", "method": "OnClickBack"}]}],
       "children": [{"name": "Label", "components": [
         {"type": "RectTransform", "stretch": true},
         {"type": "Text", "text": "", "fontSize": 46, "alignment": "MiddleCenter", "raycastTarget": false},
         {"type": "LanguageTextAgent", "textKey": "Label_BackHome"}]}]}]}
  ]
}
