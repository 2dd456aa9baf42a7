{
 "name": "UI_GlobalLevel",
 "active": false,
 "components": [
  {
   "type": "Canvas",
   "sortingOrder": 50
  },
  {
   "type": "CanvasRaycaster"
  },
  {
   "type": "UI_GlobalLevel",
   "escapeCloses": true,
   "m_bg": {
    "$ref": "Bg"
   },
   "itemTemp": {
    "name": "Entry",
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
      "sizeDelta": [
       1480,
       100
      ]
     },
     {
      "type": "Image",
      "color": [
       0.12,
       0.13,
       0.2,
       1
      ],
      "raycastTarget": false
     }
    ],
    "children": [
     {
      "name": "UserPicture",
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
        "anchoredPosition": [
         14,
         0
        ],
        "sizeDelta": [
         80,
         80
        ],
        "pivot": [
         0,
         0.5
        ]
       },
       {
        "type": "Image",
        "color": [
         1,
         1,
         1,
         1
        ],
        "raycastTarget": false
       }
      ]
     },
     {
      "name": "Group_Text",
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
        "anchoredPosition": [
         112,
         0
        ],
        "sizeDelta": [
         900,
         96
        ],
        "pivot": [
         0,
         0.5
        ]
       }
      ],
      "children": [
       {
        "name": "Text_Title",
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
          "anchoredPosition": [
           0,
           -4
          ],
          "sizeDelta": [
           900,
           46
          ],
          "pivot": [
           0,
           1
          ]
         },
         {
          "type": "Text",
          "text": "",
          "fontSize": 34,
          "alignment": "MiddleLeft",
          "color": "#F2D27A",
          "raycastTarget": false
         }
        ]
       },
       {
        "name": "Text_Info",
        "components": [
         {
          "type": "RectTransform",
          "anchorMin": [
           0,
           0
          ],
          "anchorMax": [
           0,
           0
          ],
          "anchoredPosition": [
           0,
           4
          ],
          "sizeDelta": [
           900,
           42
          ],
          "pivot": [
           0,
           0
          ]
         },
         {
          "type": "Text",
          "text": "",
          "fontSize": 28,
          "alignment": "MiddleLeft",
          "color": [
           0.85,
           0.87,
           0.92,
           1
          ],
          "raycastTarget": false
         }
        ]
       }
      ]
     },
     {
      "name": "Reward_SoulGem",
      "components": [
       {
        "type": "RectTransform",
        "anchorMin": [
         1,
         0.5
        ],
        "anchorMax": [
         1,
         0.5
        ],
        "anchoredPosition": [
         -400,
         0
        ],
        "sizeDelta": [
         56,
         56
        ],
        "pivot": [
         1,
         0.5
        ]
       },
       {
        "type": "Image",
        "color": [
         1,
         1,
         1,
         1
        ],
        "raycastTarget": false
       }
      ],
      "children": [
       {
        "name": "Text_Cost",
        "components": [
         {
          "type": "RectTransform",
          "anchorMin": [
           1,
           0.5
          ],
          "anchorMax": [
           1,
           0.5
          ],
          "anchoredPosition": [
           8,
           0
          ],
          "sizeDelta": [
           110,
           56
          ],
          "pivot": [
           0,
           0.5
          ]
         },
         {
          "type": "Text",
          "text": "0",
          "fontSize": 36,
          "alignment": "MiddleLeft",
          "color": [
           0.92,
           0.93,
           0.96,
           1
          ],
          "raycastTarget": false
         }
        ]
       }
      ]
     },
     {
      "name": "Button_Accept",
      "components": [
       {
        "type": "RectTransform",
        "anchorMin": [
         1,
         0.5
        ],
        "anchorMax": [
         1,
         0.5
        ],
        "anchoredPosition": [
         -20,
         0
        ],
        "sizeDelta": [
         220,
         76
        ],
        "pivot": [
         1,
         0.5
        ]
       },
       {
        "type": "Image",
        "color": [
         0.78,
         0.36,
         0.2,
         1
        ]
       },
       {
        "type": "Button",
        "hoverColor": [
         1.25,
         1.25,
         1.25,
         1
        ]
       },
       {
        "type": "UI_EventAgent"
       }
      ],
      "children": [
       {
        "name": "Text_Accept",
        "components": [
         {
          "type": "RectTransform",
          "stretch": true
         },
         {
          "type": "Text",
          "text": "",
          "fontSize": 34,
          "alignment": "MiddleCenter",
          "color": [
           0.92,
           0.93,
           0.96,
           1
          ],
          "raycastTarget": false
         }
        ]
       }
      ]
     }
    ]
   },
   "listRoot": {
    "$ref": "Panel/List"
   },
   "icon": [
    "Textures/Icon/Icon_Jade",
    "Textures/Icon/Icon_SoulStone"
   ],
   "itemIcon": [
    "UI/Hud/Potion",
    "UI/Hud/Potion",
    "UI/Hud/GlyphShield",
    "UI/Hud/GlyphDodge",
    "UI/Hud/Coin",
    "UI/Hud/GlyphSword",
    "UI/Hud/GlyphSwitch",
    "UI/Hud/Coin"
   ],
   "processSlider": {
    "$ref": "Panel/Progress/Slider",
    "$component": "Slider"
   },
   "processText": {
    "$ref": "Panel/Progress/Value",
    "$component": "Text"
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
      0.85
     ]
    }
   ]
  },
  {
   "name": "Shade",
   "components": [
    {
     "type": "RectTransform",
     "stretch": true
    },
    {
     "type": "Image",
     "color": [
      0.01,
      0.01,
      0.03,
      0.35
     ],
     "raycastTarget": false
    }
   ]
  },
  {
   "name": "Panel",
   "components": [
    {
     "type": "RectTransform",
     "anchorMin": [
      0.5,
      0.5
     ],
     "anchorMax": [
      0.5,
      0.5
     ],
     "anchoredPosition": [
      0,
      0
     ],
     "sizeDelta": [
      1560,
      1000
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
        6,
        6
       ],
       "offsetMax": [
        -6,
        -6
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
       "anchoredPosition": [
        0,
        -28
       ],
       "sizeDelta": [
        900,
        80
       ],
       "pivot": [
        0.5,
        1
       ]
      },
      {
       "type": "Text",
       "text": "",
       "fontSize": 60,
       "alignment": "MiddleCenter",
       "color": "#F2D27A",
       "raycastTarget": false,
       "shadowColor": [
        0,
        0,
        0,
        0.6
       ],
       "shadowOffset": [
        2,
        -2
       ]
      },
      {
       "type": "LanguageTextAgent",
       "textKey": "Label_Upgrades"
      }
     ]
    },
    {
     "name": "Progress",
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
       "anchoredPosition": [
        0,
        -120
       ],
       "sizeDelta": [
        1480,
        60
       ],
       "pivot": [
        0.5,
        1
       ]
      }
     ],
     "children": [
      {
       "name": "Label",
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
         "anchoredPosition": [
          0,
          0
         ],
         "sizeDelta": [
          260,
          60
         ],
         "pivot": [
          0,
          0.5
         ]
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 32,
         "alignment": "MiddleLeft",
         "color": [
          0.92,
          0.93,
          0.96,
          1
         ],
         "raycastTarget": false
        },
        {
         "type": "LanguageTextAgent",
         "textKey": "Label_Progress"
        }
       ]
      },
      {
       "name": "Slider",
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
         "anchoredPosition": [
          280,
          0
         ],
         "sizeDelta": [
          1000,
          28
         ],
         "pivot": [
          0,
          0.5
         ]
        },
        {
         "type": "Image",
         "color": [
          0.05,
          0.05,
          0.08,
          1
         ]
        },
        {
         "type": "Slider",
         "interactable": false,
         "fillRect": {
          "$ref": "Panel/Progress/Slider/Fill"
         }
        }
       ],
       "children": [
        {
         "name": "Fill",
         "components": [
          {
           "type": "RectTransform",
           "stretch": true
          },
          {
           "type": "Image",
           "color": [
            0.95,
            0.7,
            0.3,
            1
           ],
           "raycastTarget": false
          }
         ]
        }
       ]
      },
      {
       "name": "Value",
       "components": [
        {
         "type": "RectTransform",
         "anchorMin": [
          1,
          0.5
         ],
         "anchorMax": [
          1,
          0.5
         ],
         "anchoredPosition": [
          -10,
          0
         ],
         "sizeDelta": [
          160,
          60
         ],
         "pivot": [
          1,
          0.5
         ]
        },
        {
         "type": "Text",
         "text": "0%",
         "fontSize": 36,
         "alignment": "MiddleRight",
         "color": [
          0.92,
          0.93,
          0.96,
          1
         ],
         "raycastTarget": false
        }
       ]
      }
     ]
    },
    {
     "name": "List",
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
       "anchoredPosition": [
        0,
        -200
       ],
       "sizeDelta": [
        1480,
        780
       ],
       "pivot": [
        0.5,
        1
       ]
      },
      {
       "type": "LayoutGroup",
       "direction": "vertical",
       "spacing": 10,
       "padding": [
        0,
        0
       ]
      }
     ]
    }
   ]
  },
  {
   "name": "CloseButton",
   "components": [
    {
     "type": "RectTransform",
     "anchorMin": [
      1,
      1
     ],
     "anchorMax": [
      1,
      1
     ],
     "anchoredPosition": [
      -30,
      -30
     ],
     "sizeDelta": [
      96,
      96
     ],
     "pivot": [
      1,
      1
     ]
    },
    {
     "type": "Image",
     "color": [
      0.6,
      0.22,
      0.16,
      1
     ]
    },
    {
     "type": "Button",
     "hoverColor": [
      1.25,
      1.25,
      1.25,
      1
     ],
     "onClick": [
      {
       "component": "UI_GlobalLevel",
       "method": "OnClickClose"
      }
     ]
    }
   ],
   "children": [
    {
     "name": "X",
     "components": [
      {
       "type": "RectTransform",
       "stretch": true
      },
      {
       "type": "Text",
       "text": "X",
       "fontSize": 52,
       "alignment": "MiddleCenter",
       "color": [
        0.92,
        0.93,
        0.96,
        1
       ],
       "raycastTarget": false
      }
     ]
    }
   ]
  }
 ]
}
