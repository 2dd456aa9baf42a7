{
 "name": "UI_WeaponStore",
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
   "type": "UI_WeaponStore",
   "escapeCloses": true,
   "m_bg": {
    "$ref": "Bg"
   },
   "selectScale": 1.1,
   "weaponImage": {
    "$ref": "Panel/Detail/Picture/Image",
    "$component": "Image"
   },
   "weaponName": {
    "$ref": "Panel/Detail/Name",
    "$component": "Text"
   },
   "weaponType": {
    "$ref": "Panel/Detail/Type",
    "$component": "Text"
   },
   "weaponDesc": {
    "$ref": "Panel/Detail/Desc",
    "$component": "Text"
   },
   "buttonDesc": {
    "$ref": "Panel/Detail/BuyButton/Label",
    "$component": "Text"
   },
   "weaponAttack": {
    "$ref": "Panel/Detail/Attack/Value",
    "$component": "Text"
   },
   "soulStoneText": {
    "$ref": "Panel/SoulStone/Value",
    "$component": "Text"
   },
   "unlockText": {
    "$ref": "Panel/Unlocked/Value",
    "$component": "Text"
   },
   "itemRoot": {
    "$ref": "Panel/List"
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
       200,
       200
      ]
     }
    ],
    "children": [
     {
      "name": "Picture",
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
         0,
         0
        ],
        "offsetMax": [
         0,
         0
        ]
       },
       {
        "type": "Image",
        "color": [
         1,
         1,
         1,
         1
        ]
       },
       {
        "type": "Button",
        "hoverColor": [
         1.2,
         1.2,
         1.2,
         1
        ]
       }
      ]
     },
     {
      "name": "Lock",
      "components": [
       {
        "type": "RectTransform",
        "stretch": true
       },
       {
        "type": "Image",
        "color": [
         0.02,
         0.02,
         0.04,
         0.65
        ],
        "raycastTarget": false
       }
      ],
      "children": [
       {
        "name": "Icon",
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
           80,
           80
          ]
         },
         {
          "type": "Image",
          "sprite": "UI/Hud/GlyphShield",
          "color": [
           1,
           0.85,
           0.5,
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
      1760,
      920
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
        -30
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
       "textKey": "Label_WeaponStore"
      }
     ]
    },
    {
     "name": "Unlocked",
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
        40,
        -130
       ],
       "sizeDelta": [
        600,
        60
       ],
       "pivot": [
        0,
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
          300,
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
          0.8,
          0.82,
          0.88,
          1
         ],
         "raycastTarget": false
        },
        {
         "type": "LanguageTextAgent",
         "textKey": "Label_Unlocked"
        }
       ]
      },
      {
       "name": "Value",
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
          300,
          0
         ],
         "sizeDelta": [
          200,
          60
         ],
         "pivot": [
          0,
          0.5
         ]
        },
        {
         "type": "Text",
         "text": "0/0",
         "fontSize": 36,
         "alignment": "MiddleLeft",
         "color": [
          0.92,
          0.93,
          0.96,
          1
         ],
         "raycastTarget": false,
         "richText": true
        }
       ]
      }
     ]
    },
    {
     "name": "SoulStone",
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
        800,
        -125
       ],
       "sizeDelta": [
        240,
        70
       ],
       "pivot": [
        0,
        1
       ]
      },
      {
       "type": "Image",
       "color": [
        0.1,
        0.1,
        0.16,
        0.9
       ],
       "raycastTarget": false
      }
     ],
     "children": [
      {
       "name": "Icon",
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
          10,
          0
         ],
         "sizeDelta": [
          56,
          56
         ],
         "pivot": [
          0,
          0.5
         ]
        },
        {
         "type": "Image",
         "sprite": "Textures/Icon/Icon_SoulStone",
         "raycastTarget": false
        }
       ]
      },
      {
       "name": "Value",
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
          76,
          0
         ],
         "sizeDelta": [
          150,
          64
         ],
         "pivot": [
          0,
          0.5
         ]
        },
        {
         "type": "Text",
         "text": "0",
         "fontSize": 38,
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
     "name": "List",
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
        40,
        -210
       ],
       "sizeDelta": [
        1000,
        640
       ],
       "pivot": [
        0,
        1
       ]
      },
      {
       "type": "LayoutGroup",
       "direction": "horizontal",
       "spacing": 36,
       "padding": [
        20,
        20
       ]
      }
     ]
    },
    {
     "name": "Detail",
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
        -40,
        -40
       ],
       "sizeDelta": [
        640,
        760
       ],
       "pivot": [
        1,
        1
       ]
      },
      {
       "type": "Image",
       "color": [
        0.1,
        0.11,
        0.17,
        1
       ],
       "raycastTarget": false
      }
     ],
     "children": [
      {
       "name": "Picture",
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
          -30
         ],
         "sizeDelta": [ 230, 230 ],
         "pivot": [
          0.5,
          1
         ]
        },
        {
         "type": "Image",
         "color": [
          0.16,
          0.17,
          0.24,
          1
         ],
         "raycastTarget": false
        }
       ],
       "children": [
        {
         "name": "Image",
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
            1,
            1,
            1,
            1
           ],
           "raycastTarget": false
          }
         ]
        }
       ]
      },
      {
       "name": "Name",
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
         "anchoredPosition": [ 0, -270 ],
         "sizeDelta": [
          600,
          56
         ],
         "pivot": [
          0.5,
          1
         ]
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 44,
         "alignment": "MiddleCenter",
         "color": "#F2D27A",
         "raycastTarget": false
        }
       ]
      },
      {
       "name": "Type",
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
         "anchoredPosition": [ 0, -326 ],
         "sizeDelta": [
          600,
          38
         ],
         "pivot": [
          0.5,
          1
         ]
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 28,
         "alignment": "MiddleCenter",
         "color": [
          0.7,
          0.74,
          0.82,
          1
         ],
         "raycastTarget": false
        }
       ]
      },
      {
       "name": "Attack",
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
         "anchoredPosition": [ 0, -366 ],
         "sizeDelta": [
          600,
          50
         ],
         "pivot": [
          0.5,
          1
         ]
        }
       ],
       "children": [
        {
         "name": "Icon",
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
            -60,
            0
           ],
           "sizeDelta": [
            44,
            44
           ]
          },
          {
           "type": "Image",
           "sprite": "UI/Hud/GlyphSword",
           "raycastTarget": false
          }
         ]
        },
        {
         "name": "Value",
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
            30,
            0
           ],
           "sizeDelta": [
            120,
            50
           ]
          },
          {
           "type": "Text",
           "text": "0",
           "fontSize": 38,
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
       "name": "Desc",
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
         "anchoredPosition": [ 0, -420 ],
         "sizeDelta": [ 580, 200 ],
         "pivot": [
          0.5,
          1
         ]
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 26,
         "alignment": "UpperCenter",
         "color": [
          0.92,
          0.93,
          0.96,
          1
         ],
         "raycastTarget": false,
         "wrap": true
        }
       ]
      },
      {
       "name": "BuyButton",
       "components": [
        {
         "type": "RectTransform",
         "anchorMin": [
          0.5,
          0
         ],
         "anchorMax": [
          0.5,
          0
         ],
         "anchoredPosition": [
          0,
          30
         ],
         "sizeDelta": [
          420,
          100
         ],
         "pivot": [
          0.5,
          0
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
         ],
         "onClick": [
          {
           "component": "UI_WeaponStore",
           "method": "OnClickBuy"
          }
         ]
        }
       ],
       "children": [
        {
         "name": "Icon",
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
            40,
            0
           ],
           "sizeDelta": [
            60,
            60
           ],
           "pivot": [
            0,
            0.5
           ]
          },
          {
           "type": "Image",
           "sprite": "Textures/Icon/Icon_SoulStone",
           "raycastTarget": false
          }
         ]
        },
        {
         "name": "Label",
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
            30,
            0
           ],
           "sizeDelta": [
            320,
            90
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 38,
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
       "component": "UI_WeaponStore",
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
