{
  "name": "UI_MainPage",
  "active": false,
  "components": [
    {"type": "Canvas", "sortingOrder": 10},
    {"type": "CanvasRaycaster"},
    {"type": "UI_MainPage", "m_bg": {"$ref": "Bg"}, "versionText": {"$ref": "Version"}, "selectRect": {"$ref": "Language/SelectMarker"}}
  ],
  "children": [
    {"name": "Bg", "components": [
      {"type": "RectTransform", "stretch": true},
      {"type": "RawImage", "color": [0.09, 0.1, 0.16, 1]}]},
    {"name": "Title", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -180], "sizeDelta": [1400, 200]},
      {"type": "Text", "text": "Roguelike", "fontSize": 110, "alignment": "MiddleCenter", "color": "#F2D27A", "raycastTarget": false}]},
    {"name": "StartButton", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -60], "sizeDelta": [520, 120]},
      {"type": "Image", "color": [0.78, 0.36, 0.2, 1]},
      {"type": "Button", "onClick": [{"component": "UI_MainPage", "method": "IniteBattle"}]}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "stretch": true},
       {"type": "Text", "text": "", "fontSize": 48, "alignment": "MiddleCenter", "raycastTarget": false},
       {"type": "LanguageTextAgent", "textKey": "Label_StartGame"},
       {"type": "LanguageAutoSize", "languageSizeList": [{"m_languageType": 0, "textSize": 52}, {"m_languageType": 1, "textSize": 48}, {"m_languageType": 2, "textSize": 40}]}]}]},
    {"name": "SettingButton", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -220], "sizeDelta": [520, 110]},
      {"type": "Image", "color": [0.24, 0.27, 0.36, 1]},
      {"type": "Button", "onClick": [{"component": "UI_MainPage", "method": "OpenSettingPage"}]}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "stretch": true},
       {"type": "Text", "text": "", "fontSize": 44, "alignment": "MiddleCenter", "raycastTarget": false},
       {"type": "LanguageTextAgent", "textKey": "Label_Settings"},
       {"type": "LanguageAutoSize", "languageSizeList": [{"m_languageType": 0, "textSize": 46}, {"m_languageType": 1, "textSize": 44}, {"m_languageType": 2, "textSize": 38}]}]}]},
    {"name": "Language", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-60, -60], "sizeDelta": [630, 90]}],
     "children": [
      {"name": "SelectMarker", "components": [
        {"type": "RectTransform", "sizeDelta": [210, 90]},
        {"type": "Image", "color": [0.95, 0.82, 0.48, 0.9], "raycastTarget": false}]},
      {"name": "ButtonChinese", "components": [
        {"type": "RectTransform", "anchoredPosition": [-210, 0], "sizeDelta": [190, 74]},
        {"type": "Image", "color": [0.16, 0.18, 0.25, 1]},
        {"type": "Button", "hoverColor": [1.8, 1.8, 1.8, 1], "onClick": [{"component": "UI_MainPage", "method": "SelectChinese"}]}],
       "children": [{"name": "Label", "components": [
         {"type": "RectTransform", "stretch": true},
         {"type": "Text", "text": "中文", "fontSize": 38, "alignment": "MiddleCenter", "raycastTarget": false}]}]},
      {"name": "ButtonEnglish", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [190, 74]},
        {"type": "Image", "color": [0.16, 0.18, 0.25, 1]},
        {"type": "Button", "hoverColor": [1.8, 1.8, 1.8, 1], "onClick": [{"component": "UI_MainPage", "method": "SelectEnglish"}]}],
       "children": [{"name": "Label", "components": [
         {"type": "RectTransform", "stretch": true},
         {"type": "Text", "text": "English", "fontSize": 38, "alignment": "MiddleCenter", "raycastTarget": false}]}]},
      {"name": "ButtonRussian", "components": [
        {"type": "RectTransform", "anchoredPosition": [210, 0], "sizeDelta": [190, 74]},
        {"type": "Image", "color": [0.16, 0.18, 0.25, 1]},
        {"type": "Button", "hoverColor": [1.8, 1.8, 1.8, 1], "onClick": [{"component": "UI_MainPage", "method": "SelectRussian"}]}],
       "children": [{"name": "Label", "components": [
         {"type": "RectTransform", "stretch": true},
         {"type": "Text", "text": "Русский", "fontSize": 38, "alignment": "MiddleCenter", "raycastTarget": false}]}]}]},
    {"name": "Version", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [40, 30], "sizeDelta": [400, 50]},
      {"type": "Text", "text": "", "fontSize": 28, "alignment": "LowerLeft", "color": [0.7, 0.72, 0.8, 1], "raycastTarget": false}]}
  ]
}
