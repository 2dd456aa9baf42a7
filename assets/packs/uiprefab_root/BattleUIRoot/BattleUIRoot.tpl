{
  "name": "BattleUIRoot",
  "active": false,
  "components": [
    {"type": "Canvas", "sortingOrder": 0},
    {"type": "CanvasRaycaster"},
    {"type": "BattleUIManager",
     "physicsDamageColor": [1, 1, 1, 1], "magicDamageColor": [0.4, 0.6, 1, 1], "realDamageColor": [1, 0.85, 0.2, 1],
     "toPlayerDamageColor": [1, 0.25, 0.2, 1], "healInfoDamageColor": [0.3, 1, 0.4, 1], "commonTipsColor": [1, 1, 1, 1],
     "originSizeBaoJi": 3, "originSize": 3, "rendomRange": [0.5, 0.5], "sizeChangeSpeed": 0.2, "fadeSpeed": 0.1,
     "timeOfUIExist": 3,
     "m_DigitTemplet": {"$ref": "DigitTemplet", "$component": "Text"},
     "m_FairyText": {"$ref": "FairyText", "$component": "Text"},
     "m_GameTipsText": {"$ref": "GameTips", "$component": "Text"},
     "m_hitCountTrans": {"$ref": "HitCount"},
     "m_hitCount": {"$ref": "HitCount/Count", "$component": "Text"},
     "m_totalDamageCount": {"$ref": "HitCount/Damage", "$component": "Text"},
     "roomTips": {"$ref": "RoomTitle", "$component": "Text"},
     "interactiveButton": {"$ref": "InteractiveButton", "$component": "Image"}}
  ],
  "children": [
    {"name": "RoomTitle", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -40], "sizeDelta": [900, 70]},
      {"type": "Text", "text": "", "fontSize": 44, "alignment": "MiddleCenter", "color": "#F2D27A", "raycastTarget": false,
       "shadowColor": [0, 0, 0, 0.6], "shadowOffset": [3, -3]}]},
    {"name": "GameTips", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "anchoredPosition": [40, -120], "sizeDelta": [700, 300]},
      {"type": "Text", "text": "", "fontSize": 30, "alignment": "LowerLeft", "color": [0.95, 0.95, 0.85, 1], "raycastTarget": false,
       "outlineColor": [0.04, 0.04, 0.06, 0.8], "outlineWidth": 2}]},
    {"name": "GameButtonTips", "components": [
      {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "anchoredPosition": [-40, 100], "sizeDelta": [520, 560]},
      {"type": "Text", "text": "", "fontSize": 30, "alignment": "UpperRight", "color": [0.92, 0.94, 1, 1], "raycastTarget": false,
       "outlineColor": [0.04, 0.04, 0.06, 0.8], "outlineWidth": 2}]},
    {"name": "HitCount", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-80, -140], "sizeDelta": [360, 160]}],
     "children": [
      {"name": "Process", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 10]},
        {"type": "Image", "color": [1, 0.8, 0.3, 0.9], "raycastTarget": false}]},
      {"name": "Count", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0.4], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Text", "text": "0", "fontSize": 72, "alignment": "MiddleRight", "color": "#FFD35A", "raycastTarget": false,
         "outlineColor": [0.1, 0.06, 0, 0.85], "outlineWidth": 3}]},
      {"name": "Damage", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0.1], "anchorMax": [1, 0.4], "sizeDelta": [0, 0]},
        {"type": "Text", "text": "0", "fontSize": 30, "alignment": "MiddleRight", "color": [1, 1, 1, 0.9], "raycastTarget": false,
         "outlineColor": [0.04, 0.04, 0.06, 0.8], "outlineWidth": 2}]}]},
    {"name": "InteractiveButton", "active": false, "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [260, 80]},
      {"type": "Image", "color": [0.16, 0.18, 0.25, 0.85]},
      {"type": "Button", "hoverColor": [1.8, 1.8, 1.8, 1], "onClick": [{"component": "BattleUIManager", "method": "OnInteractiveButtonClick"}]}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "stretch": true},
       {"type": "Text", "text": "", "fontSize": 32, "alignment": "MiddleCenter", "raycastTarget": false}]}]},
    {"name": "FairyText", "active": false, "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [600, 80]},
      {"type": "Text", "text": "", "fontSize": 38, "alignment": "MiddleCenter", "color": [0.9, 0.97, 1, 1], "raycastTarget": false,
       "outlineColor": [0.02, 0.05, 0.1, 0.9], "outlineWidth": 3}]},
    {"name": "DigitTemplet", "active": false, "components": [
      {"type": "RectTransform", "sizeDelta": [240, 70]},
      {"type": "Text", "text": "0", "fontSize": 46, "alignment": "MiddleCenter", "raycastTarget": false,
       "outlineColor": [0.02, 0.02, 0.04, 0.9], "outlineWidth": 3}]}
  ]
}
