{
 "name": "UI_Guide",
 "active": false,
 "components": [
  {
   "type": "Canvas",
   "sortingOrder": -1
  },
  {
   "type": "UI_Guide",
   "m_SSwordGuideInfo": [
    {
     "guideTipsItem": {
      "$ref": "Scollview/SSword_LightAttack"
     },
     "guideEventName": "Guide_LightAttack"
    },
    {
     "guideTipsItem": {
      "$ref": "Scollview/SSword_HeavyAttack"
     },
     "guideEventName": "Guide_HeavyAttack"
    },
    {
     "guideTipsItem": {
      "$ref": "Scollview/SSword_Dodge"
     },
     "guideEventName": "Guide_Dodge"
    },
    {
     "guideTipsItem": {
      "$ref": "Scollview/SSword_Block"
     },
     "guideEventName": "Guide_Block"
    }
   ],
   "m_GSwordGuideInfo": [
    {
     "guideTipsItem": {
      "$ref": "Scollview/GSword_LightAttack"
     },
     "guideEventName": "Guide_LightAttack"
    },
    {
     "guideTipsItem": {
      "$ref": "Scollview/GSword_HeavyAttack"
     },
     "guideEventName": "Guide_HeavyAttack"
    },
    {
     "guideTipsItem": {
      "$ref": "Scollview/GSword_Dodge"
     },
     "guideEventName": "Guide_Dodge"
    },
    {
     "guideTipsItem": {
      "$ref": "Scollview/GSword_Block"
     },
     "guideEventName": "Guide_Block"
    }
   ],
   "m_AxeGuideInfo": [
    {
     "guideTipsItem": {
      "$ref": "Scollview/Axe_LightAttack"
     },
     "guideEventName": "Guide_LightAttack"
    },
    {
     "guideTipsItem": {
      "$ref": "Scollview/Axe_HeavyAttack"
     },
     "guideEventName": "Guide_HeavyAttack"
    },
    {
     "guideTipsItem": {
      "$ref": "Scollview/Axe_Dodge"
     },
     "guideEventName": "Guide_Dodge"
    },
    {
     "guideTipsItem": {
      "$ref": "Scollview/Axe_Block"
     },
     "guideEventName": "Guide_Block"
    }
   ]
  }
 ],
 "children": [
  {
   "name": "Scollview",
   "components": [
    {
     "type": "RectTransform",
     "anchorMin": [
      0,
      1
     ],
     "anchorMax": [
      0,
      1
     ],
     "pivot": [
      0,
      1
     ],
     "anchoredPosition": [
      36,
      -296
     ],
     "sizeDelta": [
      480,
      180
     ]
    },
    {
     "type": "LayoutGroup",
     "direction": "vertical",
     "spacing": 4
    }
   ],
   "children": [
    {
     "name": "SSword_LightAttack",
     "components": [
      {
       "type": "RectTransform",
       "anchorMin": [
        0,
        1
       ],
       "anchorMax": [
        0,
        1
       ],
       "pivot": [
        0,
        1
       ],
       "anchoredPosition": [
        0,
        0
       ],
       "sizeDelta": [
        480,
        42
       ]
      },
      {
       "type": "Image",
       "color": [
        0.05,
        0.06,
        0.1,
        0.4
       ],
       "raycastTarget": false
      }
     ],
     "children": [
      {
       "name": "Key",
       "components": [
        {
         "type": "RectTransform",
         "anchorMin": [
          0,
          0.5
         ],
         "anchorMax": [
          0,
          0.5
         ],
         "pivot": [
          0,
          0.5
         ],
         "anchoredPosition": [
          8,
          0
         ],
         "sizeDelta": [
          76,
          32
         ]
        },
        {
         "type": "Image",
         "color": [
          0.2,
          0.22,
          0.32,
          0.7
         ],
         "raycastTarget": false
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
           "fontSize": 20,
           "alignment": "MiddleCenter",
           "color": [
            1,
            0.83,
            0.35,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          },
          {
           "type": "LanguageAutoButton",
           "buttonKey": "LightAttack"
          }
         ]
        }
       ]
      },
      {
       "name": "Text",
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
          92,
          0
         ],
         "offsetMax": [
          -8,
          0
         ]
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 20,
         "alignment": "MiddleLeft",
         "color": [
          0.9,
          0.92,
          0.96,
          1
         ],
         "raycastTarget": false,
         "wrap": false,
         "outlineColor": [
          0.02,
          0.02,
          0.04,
          0.9
         ],
         "outlineWidth": 2
        },
        {
         "type": "LanguageTextAgent",
         "textKey": "Guide_SSword_LightAttack"
        }
       ]
      }
     ],
     "active": false
    },
    {
     "name": "SSword_HeavyAttack",
     "components": [
      {
       "type": "RectTransform",
       "anchorMin": [
        0,
        1
       ],
       "anchorMax": [
        0,
        1
       ],
       "pivot": [
        0,
        1
       ],
       "anchoredPosition": [
        0,
        -46
       ],
       "sizeDelta": [
        480,
        42
       ]
      },
      {
       "type": "Image",
       "color": [
        0.05,
        0.06,
        0.1,
        0.4
       ],
       "raycastTarget": false
      }
     ],
     "children": [
      {
       "name": "Key",
       "components": [
        {
         "type": "RectTransform",
         "anchorMin": [
          0,
          0.5
         ],
         "anchorMax": [
          0,
          0.5
         ],
         "pivot": [
          0,
          0.5
         ],
         "anchoredPosition": [
          8,
          0
         ],
         "sizeDelta": [
          76,
          32
         ]
        },
        {
         "type": "Image",
         "color": [
          0.2,
          0.22,
          0.32,
          0.7
         ],
         "raycastTarget": false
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
           "fontSize": 20,
           "alignment": "MiddleCenter",
           "color": [
            1,
            0.83,
            0.35,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          },
          {
           "type": "LanguageAutoButton",
           "buttonKey": "HeavyAttack"
          }
         ]
        }
       ]
      },
      {
       "name": "Text",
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
          92,
          0
         ],
         "offsetMax": [
          -8,
          0
         ]
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 20,
         "alignment": "MiddleLeft",
         "color": [
          0.9,
          0.92,
          0.96,
          1
         ],
         "raycastTarget": false,
         "wrap": false,
         "outlineColor": [
          0.02,
          0.02,
          0.04,
          0.9
         ],
         "outlineWidth": 2
        },
        {
         "type": "LanguageTextAgent",
         "textKey": "Guide_SSword_HeavyAttack"
        }
       ]
      }
     ],
     "active": false
    },
    {
     "name": "SSword_Dodge",
     "components": [
      {
       "type": "RectTransform",
       "anchorMin": [
        0,
        1
       ],
       "anchorMax": [
        0,
        1
       ],
       "pivot": [
        0,
        1
       ],
       "anchoredPosition": [
        0,
        -92
       ],
       "sizeDelta": [
        480,
        42
       ]
      },
      {
       "type": "Image",
       "color": [
        0.05,
        0.06,
        0.1,
        0.4
       ],
       "raycastTarget": false
      }
     ],
     "children": [
      {
       "name": "Key",
       "components": [
        {
         "type": "RectTransform",
         "anchorMin": [
          0,
          0.5
         ],
         "anchorMax": [
          0,
          0.5
         ],
         "pivot": [
          0,
          0.5
         ],
         "anchoredPosition": [
          8,
          0
         ],
         "sizeDelta": [
          76,
          32
         ]
        },
        {
         "type": "Image",
         "color": [
          0.2,
          0.22,
          0.32,
          0.7
         ],
         "raycastTarget": false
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
           "fontSize": 20,
           "alignment": "MiddleCenter",
           "color": [
            1,
            0.83,
            0.35,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          },
          {
           "type": "LanguageAutoButton",
           "buttonKey": "Dodge"
          }
         ]
        }
       ]
      },
      {
       "name": "Text",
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
          92,
          0
         ],
         "offsetMax": [
          -8,
          0
         ]
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 20,
         "alignment": "MiddleLeft",
         "color": [
          0.9,
          0.92,
          0.96,
          1
         ],
         "raycastTarget": false,
         "wrap": false,
         "outlineColor": [
          0.02,
          0.02,
          0.04,
          0.9
         ],
         "outlineWidth": 2
        },
        {
         "type": "LanguageTextAgent",
         "textKey": "Guide_SSword_Dodge"
        }
       ]
      }
     ],
     "active": false
    },
    {
     "name": "SSword_Block",
     "components": [
      {
       "type": "RectTransform",
       "anchorMin": [
        0,
        1
       ],
       "anchorMax": [
        0,
        1
       ],
       "pivot": [
        0,
        1
       ],
       "anchoredPosition": [
        0,
        -138
       ],
       "sizeDelta": [
        480,
        42
       ]
      },
      {
       "type": "Image",
       "color": [
        0.05,
        0.06,
        0.1,
        0.4
       ],
       "raycastTarget": false
      }
     ],
     "children": [
      {
       "name": "Key",
       "components": [
        {
         "type": "RectTransform",
         "anchorMin": [
          0,
          0.5
         ],
         "anchorMax": [
          0,
          0.5
         ],
         "pivot": [
          0,
          0.5
         ],
         "anchoredPosition": [
          8,
          0
         ],
         "sizeDelta": [
          76,
          32
         ]
        },
        {
         "type": "Image",
         "color": [
          0.2,
          0.22,
          0.32,
          0.7
         ],
         "raycastTarget": false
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
           "fontSize": 20,
           "alignment": "MiddleCenter",
           "color": [
            1,
            0.83,
            0.35,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          },
          {
           "type": "LanguageAutoButton",
           "buttonKey": "Block"
          }
         ]
        }
       ]
      },
      {
       "name": "Text",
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
          92,
          0
         ],
         "offsetMax": [
          -8,
          0
         ]
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 20,
         "alignment": "MiddleLeft",
         "color": [
          0.9,
          0.92,
          0.96,
          1
         ],
         "raycastTarget": false,
         "wrap": false,
         "outlineColor": [
          0.02,
          0.02,
          0.04,
          0.9
         ],
         "outlineWidth": 2
        },
        {
         "type": "LanguageTextAgent",
         "textKey": "Guide_SSword_Block"
        }
       ]
      }
     ],
     "active": false
    },
    {
     "name": "GSword_LightAttack",
     "components": [
      {
       "type": "RectTransform",
       "anchorMin": [
        0,
        1
       ],
       "anchorMax": [
        0,
        1
       ],
       "pivot": [
        0,
        1
       ],
       "anchoredPosition": [
        0,
        0
       ],
       "sizeDelta": [
        480,
        42
       ]
      },
      {
       "type": "Image",
       "color": [
        0.05,
        0.06,
        0.1,
        0.4
       ],
       "raycastTarget": false
      }
     ],
     "children": [
      {
       "name": "Key",
       "components": [
        {
         "type": "RectTransform",
         "anchorMin": [
          0,
          0.5
         ],
         "anchorMax": [
          0,
          0.5
         ],
         "pivot": [
          0,
          0.5
         ],
         "anchoredPosition": [
          8,
          0
         ],
         "sizeDelta": [
          76,
          32
         ]
        },
        {
         "type": "Image",
         "color": [
          0.2,
          0.22,
          0.32,
          0.7
         ],
         "raycastTarget": false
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
           "fontSize": 20,
           "alignment": "MiddleCenter",
           "color": [
            1,
            0.83,
            0.35,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          },
          {
           "type": "LanguageAutoButton",
           "buttonKey": "LightAttack"
          }
         ]
        }
       ]
      },
      {
       "name": "Text",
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
          92,
          0
         ],
         "offsetMax": [
          -8,
          0
         ]
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 20,
         "alignment": "MiddleLeft",
         "color": [
          0.9,
          0.92,
          0.96,
          1
         ],
         "raycastTarget": false,
         "wrap": false,
         "outlineColor": [
          0.02,
          0.02,
          0.04,
          0.9
         ],
         "outlineWidth": 2
        },
        {
         "type": "LanguageTextAgent",
         "textKey": "Guide_GSword_LightAttack"
        }
       ]
      }
     ],
     "active": false
    },
    {
     "name": "GSword_HeavyAttack",
     "components": [
      {
       "type": "RectTransform",
       "anchorMin": [
        0,
        1
       ],
       "anchorMax": [
        0,
        1
       ],
       "pivot": [
        0,
        1
       ],
       "anchoredPosition": [
        0,
        -46
       ],
       "sizeDelta": [
        480,
        42
       ]
      },
      {
       "type": "Image",
       "color": [
        0.05,
        0.06,
        0.1,
        0.4
       ],
       "raycastTarget": false
      }
     ],
     "children": [
      {
       "name": "Key",
       "components": [
        {
         "type": "RectTransform",
         "anchorMin": [
          0,
          0.5
         ],
         "anchorMax": [
          0,
          0.5
         ],
         "pivot": [
          0,
          0.5
         ],
         "anchoredPosition": [
          8,
          0
         ],
         "sizeDelta": [
          76,
          32
         ]
        },
        {
         "type": "Image",
         "color": [
          0.2,
          0.22,
          0.32,
          0.7
         ],
         "raycastTarget": false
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
           "fontSize": 20,
           "alignment": "MiddleCenter",
           "color": [
            1,
            0.83,
            0.35,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          },
          {
           "type": "LanguageAutoButton",
           "buttonKey": "HeavyAttack"
          }
         ]
        }
       ]
      },
      {
       "name": "Text",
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
          92,
          0
         ],
         "offsetMax": [
          -8,
          0
         ]
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 20,
         "alignment": "MiddleLeft",
         "color": [
          0.9,
          0.92,
          0.96,
          1
         ],
         "raycastTarget": false,
         "wrap": false,
         "outlineColor": [
          0.02,
          0.02,
          0.04,
          0.9
         ],
         "outlineWidth": 2
        },
        {
         "type": "LanguageTextAgent",
         "textKey": "Guide_GSword_HeavyAttack"
        }
       ]
      }
     ],
     "active": false
    },
    {
     "name": "GSword_Dodge",
     "components": [
      {
       "type": "RectTransform",
       "anchorMin": [
        0,
        1
       ],
       "anchorMax": [
        0,
        1
       ],
       "pivot": [
        0,
        1
       ],
       "anchoredPosition": [
        0,
        -92
       ],
       "sizeDelta": [
        480,
        42
       ]
      },
      {
       "type": "Image",
       "color": [
        0.05,
        0.06,
        0.1,
        0.4
       ],
       "raycastTarget": false
      }
     ],
     "children": [
      {
       "name": "Key",
       "components": [
        {
         "type": "RectTransform",
         "anchorMin": [
          0,
          0.5
         ],
         "anchorMax": [
          0,
          0.5
         ],
         "pivot": [
          0,
          0.5
         ],
         "anchoredPosition": [
          8,
          0
         ],
         "sizeDelta": [
          76,
          32
         ]
        },
        {
         "type": "Image",
         "color": [
          0.2,
          0.22,
          0.32,
          0.7
         ],
         "raycastTarget": false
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
           "fontSize": 20,
           "alignment": "MiddleCenter",
           "color": [
            1,
            0.83,
            0.35,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          },
          {
           "type": "LanguageAutoButton",
           "buttonKey": "Dodge"
          }
         ]
        }
       ]
      },
      {
       "name": "Text",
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
          92,
          0
         ],
         "offsetMax": [
          -8,
          0
         ]
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 20,
         "alignment": "MiddleLeft",
         "color": [
          0.9,
          0.92,
          0.96,
          1
         ],
         "raycastTarget": false,
         "wrap": false,
         "outlineColor": [
          0.02,
          0.02,
          0.04,
          0.9
         ],
         "outlineWidth": 2
        },
        {
         "type": "LanguageTextAgent",
         "textKey": "Guide_GSword_Dodge"
        }
       ]
      }
     ],
     "active": false
    },
    {
     "name": "GSword_Block",
     "components": [
      {
       "type": "RectTransform",
       "anchorMin": [
        0,
        1
       ],
       "anchorMax": [
        0,
        1
       ],
       "pivot": [
        0,
        1
       ],
       "anchoredPosition": [
        0,
        -138
       ],
       "sizeDelta": [
        480,
        42
       ]
      },
      {
       "type": "Image",
       "color": [
        0.05,
        0.06,
        0.1,
        0.4
       ],
       "raycastTarget": false
      }
     ],
     "children": [
      {
       "name": "Key",
       "components": [
        {
         "type": "RectTransform",
         "anchorMin": [
          0,
          0.5
         ],
         "anchorMax": [
          0,
          0.5
         ],
         "pivot": [
          0,
          0.5
         ],
         "anchoredPosition": [
          8,
          0
         ],
         "sizeDelta": [
          76,
          32
         ]
        },
        {
         "type": "Image",
         "color": [
          0.2,
          0.22,
          0.32,
          0.7
         ],
         "raycastTarget": false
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
           "fontSize": 20,
           "alignment": "MiddleCenter",
           "color": [
            1,
            0.83,
            0.35,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          },
          {
           "type": "LanguageAutoButton",
           "buttonKey": "Block"
          }
         ]
        }
       ]
      },
      {
       "name": "Text",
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
          92,
          0
         ],
         "offsetMax": [
          -8,
          0
         ]
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 20,
         "alignment": "MiddleLeft",
         "color": [
          0.9,
          0.92,
          0.96,
          1
         ],
         "raycastTarget": false,
         "wrap": false,
         "outlineColor": [
          0.02,
          0.02,
          0.04,
          0.9
         ],
         "outlineWidth": 2
        },
        {
         "type": "LanguageTextAgent",
         "textKey": "Guide_GSword_Block"
        }
       ]
      }
     ],
     "active": false
    },
    {
     "name": "Axe_LightAttack",
     "components": [
      {
       "type": "RectTransform",
       "anchorMin": [
        0,
        1
       ],
       "anchorMax": [
        0,
        1
       ],
       "pivot": [
        0,
        1
       ],
       "anchoredPosition": [
        0,
        0
       ],
       "sizeDelta": [
        480,
        42
       ]
      },
      {
       "type": "Image",
       "color": [
        0.05,
        0.06,
        0.1,
        0.4
       ],
       "raycastTarget": false
      }
     ],
     "children": [
      {
       "name": "Key",
       "components": [
        {
         "type": "RectTransform",
         "anchorMin": [
          0,
          0.5
         ],
         "anchorMax": [
          0,
          0.5
         ],
         "pivot": [
          0,
          0.5
         ],
         "anchoredPosition": [
          8,
          0
         ],
         "sizeDelta": [
          76,
          32
         ]
        },
        {
         "type": "Image",
         "color": [
          0.2,
          0.22,
          0.32,
          0.7
         ],
         "raycastTarget": false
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
           "fontSize": 20,
           "alignment": "MiddleCenter",
           "color": [
            1,
            0.83,
            0.35,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          },
          {
           "type": "LanguageAutoButton",
           "buttonKey": "LightAttack"
          }
         ]
        }
       ]
      },
      {
       "name": "Text",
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
          92,
          0
         ],
         "offsetMax": [
          -8,
          0
         ]
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 20,
         "alignment": "MiddleLeft",
         "color": [
          0.9,
          0.92,
          0.96,
          1
         ],
         "raycastTarget": false,
         "wrap": false,
         "outlineColor": [
          0.02,
          0.02,
          0.04,
          0.9
         ],
         "outlineWidth": 2
        },
        {
         "type": "LanguageTextAgent",
         "textKey": "Guide_Axe_LightAttack"
        }
       ]
      }
     ],
     "active": false
    },
    {
     "name": "Axe_HeavyAttack",
     "components": [
      {
       "type": "RectTransform",
       "anchorMin": [
        0,
        1
       ],
       "anchorMax": [
        0,
        1
       ],
       "pivot": [
        0,
        1
       ],
       "anchoredPosition": [
        0,
        -46
       ],
       "sizeDelta": [
        480,
        42
       ]
      },
      {
       "type": "Image",
       "color": [
        0.05,
        0.06,
        0.1,
        0.4
       ],
       "raycastTarget": false
      }
     ],
     "children": [
      {
       "name": "Key",
       "components": [
        {
         "type": "RectTransform",
         "anchorMin": [
          0,
          0.5
         ],
         "anchorMax": [
          0,
          0.5
         ],
         "pivot": [
          0,
          0.5
         ],
         "anchoredPosition": [
          8,
          0
         ],
         "sizeDelta": [
          76,
          32
         ]
        },
        {
         "type": "Image",
         "color": [
          0.2,
          0.22,
          0.32,
          0.7
         ],
         "raycastTarget": false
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
           "fontSize": 20,
           "alignment": "MiddleCenter",
           "color": [
            1,
            0.83,
            0.35,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          },
          {
           "type": "LanguageAutoButton",
           "buttonKey": "HeavyAttack"
          }
         ]
        }
       ]
      },
      {
       "name": "Text",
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
          92,
          0
         ],
         "offsetMax": [
          -8,
          0
         ]
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 20,
         "alignment": "MiddleLeft",
         "color": [
          0.9,
          0.92,
          0.96,
          1
         ],
         "raycastTarget": false,
         "wrap": false,
         "outlineColor": [
          0.02,
          0.02,
          0.04,
          0.9
         ],
         "outlineWidth": 2
        },
        {
         "type": "LanguageTextAgent",
         "textKey": "Guide_Axe_HeavyAttack"
        }
       ]
      }
     ],
     "active": false
    },
    {
     "name": "Axe_Dodge",
     "components": [
      {
       "type": "RectTransform",
       "anchorMin": [
        0,
        1
       ],
       "anchorMax": [
        0,
        1
       ],
       "pivot": [
        0,
        1
       ],
       "anchoredPosition": [
        0,
        -92
       ],
       "sizeDelta": [
        480,
        42
       ]
      },
      {
       "type": "Image",
       "color": [
        0.05,
        0.06,
        0.1,
        0.4
       ],
       "raycastTarget": false
      }
     ],
     "children": [
      {
       "name": "Key",
       "components": [
        {
         "type": "RectTransform",
         "anchorMin": [
          0,
          0.5
         ],
         "anchorMax": [
          0,
          0.5
         ],
         "pivot": [
          0,
          0.5
         ],
         "anchoredPosition": [
          8,
          0
         ],
         "sizeDelta": [
          76,
          32
         ]
        },
        {
         "type": "Image",
         "color": [
          0.2,
          0.22,
          0.32,
          0.7
         ],
         "raycastTarget": false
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
           "fontSize": 20,
           "alignment": "MiddleCenter",
           "color": [
            1,
            0.83,
            0.35,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          },
          {
           "type": "LanguageAutoButton",
           "buttonKey": "Dodge"
          }
         ]
        }
       ]
      },
      {
       "name": "Text",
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
          92,
          0
         ],
         "offsetMax": [
          -8,
          0
         ]
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 20,
         "alignment": "MiddleLeft",
         "color": [
          0.9,
          0.92,
          0.96,
          1
         ],
         "raycastTarget": false,
         "wrap": false,
         "outlineColor": [
          0.02,
          0.02,
          0.04,
          0.9
         ],
         "outlineWidth": 2
        },
        {
         "type": "LanguageTextAgent",
         "textKey": "Guide_Axe_Dodge"
        }
       ]
      }
     ],
     "active": false
    },
    {
     "name": "Axe_Block",
     "components": [
      {
       "type": "RectTransform",
       "anchorMin": [
        0,
        1
       ],
       "anchorMax": [
        0,
        1
       ],
       "pivot": [
        0,
        1
       ],
       "anchoredPosition": [
        0,
        -138
       ],
       "sizeDelta": [
        480,
        42
       ]
      },
      {
       "type": "Image",
       "color": [
        0.05,
        0.06,
        0.1,
        0.4
       ],
       "raycastTarget": false
      }
     ],
     "children": [
      {
       "name": "Key",
       "components": [
        {
         "type": "RectTransform",
         "anchorMin": [
          0,
          0.5
         ],
         "anchorMax": [
          0,
          0.5
         ],
         "pivot": [
          0,
          0.5
         ],
         "anchoredPosition": [
          8,
          0
         ],
         "sizeDelta": [
          76,
          32
         ]
        },
        {
         "type": "Image",
         "color": [
          0.2,
          0.22,
          0.32,
          0.7
         ],
         "raycastTarget": false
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
           "fontSize": 20,
           "alignment": "MiddleCenter",
           "color": [
            1,
            0.83,
            0.35,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          },
          {
           "type": "LanguageAutoButton",
           "buttonKey": "Block"
          }
         ]
        }
       ]
      },
      {
       "name": "Text",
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
          92,
          0
         ],
         "offsetMax": [
          -8,
          0
         ]
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 20,
         "alignment": "MiddleLeft",
         "color": [
          0.9,
          0.92,
          0.96,
          1
         ],
         "raycastTarget": false,
         "wrap": false,
         "outlineColor": [
          0.02,
          0.02,
          0.04,
          0.9
         ],
         "outlineWidth": 2
        },
        {
         "type": "LanguageTextAgent",
         "textKey": "Guide_Axe_Block"
        }
       ]
      }
     ],
     "active": false
    }
   ]
  }
 ]
}
