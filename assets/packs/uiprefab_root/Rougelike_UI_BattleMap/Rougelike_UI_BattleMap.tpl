{
 "name": "Rougelike_UI_BattleMap",
 "active": false,
 "components": [
  {
   "type": "Canvas",
   "sortingOrder": 40
  },
  {
   "type": "CanvasRaycaster"
  },
  {
   "type": "Rougelike_UI_BattleMap",
   "escapeCloses": true,
   "m_bg": {
    "$ref": "Bg"
   }
  }
 ],
 "children": [
  {
   "name": "Bg",
   "components": [
    {
     "type": "RectTransform",
     "stretch": true
    },
    {
     "type": "RawImage",
     "color": [
      0.02,
      0.02,
      0.05,
      0.7
     ]
    }
   ]
  },
  {
   "name": "Panel",
   "components": [
    {
     "type": "RectTransform",
     "sizeDelta": [
      980,
      620
     ]
    },
    {
     "type": "Image",
     "color": [
      0.83,
      0.65,
      0.32,
      1
     ],
     "raycastTarget": false
    }
   ],
   "children": [
    {
     "name": "Inner",
     "components": [
      {
       "type": "RectTransform",
       "anchorMin": [
        0,
        0
       ],
       "anchorMax": [
        1,
        1
       ],
       "offsetMin": [
        8,
        8
       ],
       "offsetMax": [
        -8,
        -8
       ]
      },
      {
       "type": "Image",
       "color": [
        0.07,
        0.08,
        0.12,
        0.98
       ],
       "raycastTarget": false
      }
     ]
    },
    {
     "name": "Title",
     "components": [
      {
       "type": "RectTransform",
       "anchorMin": [
        0.5,
        1
       ],
       "anchorMax": [
        0.5,
        1
       ],
       "pivot": [
        0.5,
        1
       ],
       "anchoredPosition": [
        0,
        -40
       ],
       "sizeDelta": [
        900,
        100
       ]
      },
      {
       "type": "Text",
       "text": "",
       "fontSize": 64,
       "alignment": "MiddleCenter",
       "color": "#F2D27A",
       "raycastTarget": false
      },
      {
       "type": "LanguageTextAgent",
       "textKey": "Label_ChooseMap"
      }
     ]
    },
    {
     "name": "Map_1001",
     "components": [
      {
       "type": "RectTransform",
       "anchoredPosition": [
        0,
        120
       ],
       "sizeDelta": [
        640,
        90
       ]
      },
      {
       "type": "Image",
       "color": [
        0.2,
        0.42,
        0.3,
        1
       ]
      },
      {
       "type": "UI_EventAgent",
       "m_receiver": {
        "$ref": ""
       },
       "information": "1001"
      }
     ],
     "children": [
      {
       "name": "Label",
       "components": [
        {
         "type": "RectTransform",
         "stretch": true
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 44,
         "alignment": "MiddleCenter",
         "color": [
          0.95,
          0.95,
          0.97,
          1
         ],
         "raycastTarget": false
        },
        {
         "type": "LanguageTextAgent",
         "textKey": "MapName_GoblinWoods"
        }
       ]
      }
     ]
    },
    {
     "name": "Map_1100",
     "components": [
      {
       "type": "RectTransform",
       "anchoredPosition": [
        0,
        10
       ],
       "sizeDelta": [
        640,
        90
       ]
      },
      {
       "type": "Image",
       "color": [
        0.18,
        0.32,
        0.5,
        1
       ]
      },
      {
       "type": "UI_EventAgent",
       "m_receiver": {
        "$ref": ""
       },
       "information": "1100"
      }
     ],
     "children": [
      {
       "name": "Label",
       "components": [
        {
         "type": "RectTransform",
         "stretch": true
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 44,
         "alignment": "MiddleCenter",
         "color": [
          0.95,
          0.95,
          0.97,
          1
         ],
         "raycastTarget": false
        },
        {
         "type": "LanguageTextAgent",
         "textKey": "MapName_TheEndlessSea"
        }
       ]
      }
     ]
    },
    {
     "name": "Map_2000",
     "components": [
      {
       "type": "RectTransform",
       "anchoredPosition": [
        -165,
        -100
       ],
       "sizeDelta": [
        310,
        90
       ]
      },
      {
       "type": "Image",
       "color": [
        0.35,
        0.28,
        0.5,
        1
       ]
      },
      {
       "type": "UI_EventAgent",
       "m_receiver": {
        "$ref": ""
       },
       "information": "2000"
      }
     ],
     "children": [
      {
       "name": "Label",
       "components": [
        {
         "type": "RectTransform",
         "stretch": true
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 36,
         "alignment": "MiddleCenter",
         "color": [
          0.95,
          0.95,
          0.97,
          1
         ],
         "raycastTarget": false
        },
        {
         "type": "LanguageTextAgent",
         "textKey": "MapName_GridDungeon"
        }
       ]
      }
     ]
    },
    {
     "name": "Map_2100",
     "components": [
      {
       "type": "RectTransform",
       "anchoredPosition": [
        165,
        -100
       ],
       "sizeDelta": [
        310,
        90
       ]
      },
      {
       "type": "Image",
       "color": [
        0.45,
        0.36,
        0.2,
        1
       ]
      },
      {
       "type": "UI_EventAgent",
       "m_receiver": {
        "$ref": ""
       },
       "information": "2100"
      }
     ],
     "children": [
      {
       "name": "Label",
       "components": [
        {
         "type": "RectTransform",
         "stretch": true
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 36,
         "alignment": "MiddleCenter",
         "color": [
          0.95,
          0.95,
          0.97,
          1
         ],
         "raycastTarget": false
        },
        {
         "type": "LanguageTextAgent",
         "textKey": "MapName_OpenMap"
        }
       ]
      }
     ]
    },
    {
     "name": "Close",
     "components": [
      {
       "type": "RectTransform",
       "anchoredPosition": [
        0,
        -220
       ],
       "sizeDelta": [
        360,
        80
       ]
      },
      {
       "type": "Image",
       "color": [
        0.3,
        0.3,
        0.36,
        1
       ]
      },
      {
       "type": "UI_EventAgent",
       "m_receiver": {
        "$ref": ""
       },
       "information": "0"
      }
     ],
     "children": [
      {
       "name": "Label",
       "components": [
        {
         "type": "RectTransform",
         "stretch": true
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 44,
         "alignment": "MiddleCenter",
         "color": [
          0.95,
          0.95,
          0.97,
          1
         ],
         "raycastTarget": false
        },
        {
         "type": "LanguageTextAgent",
         "textKey": "Label_Close"
        }
       ]
      }
     ]
    }
   ]
  }
 ]
}
