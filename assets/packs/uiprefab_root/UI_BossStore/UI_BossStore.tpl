{
 "name": "UI_BossStore",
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
   "type": "UI_BossStore",
   "escapeCloses": true,
   "m_bg": {
    "$ref": "Bg"
   },
   "textItem0": {
    "$ref": "Panel/Offers/Offer0/Caption",
    "$component": "Text"
   },
   "textItem1": {
    "$ref": "Panel/Offers/Offer1/Caption",
    "$component": "Text"
   },
   "textItem2": {
    "$ref": "Panel/Offers/Offer2/Caption",
    "$component": "Text"
   },
   "textItem3": {
    "$ref": "Panel/Offers/Offer3/Caption",
    "$component": "Text"
   },
   "textItem4": {
    "$ref": "Panel/Offers/Offer4/Caption",
    "$component": "Text"
   },
   "textItem5": {
    "$ref": "Panel/Offers/Offer5/Caption",
    "$component": "Text"
   },
   "killBossRewardPrice": {
    "$ref": "Panel/Offers/Offer3/Price/Value",
    "$component": "Text"
   },
   "hpBottlePrice": {
    "$ref": "Panel/Offers/Offer4/Price/Value",
    "$component": "Text"
   },
   "upGradeBuffPrice": {
    "$ref": "Panel/Offers/Offer5/Price/Value",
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
      -10
     ],
     "sizeDelta": [
      1660,
      940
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
       "textKey": "Label_BossStore"
      }
     ]
    },
    {
     "name": "Offers",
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
        -40
       ],
       "sizeDelta": [
        1600,
        800
       ]
      }
     ],
     "children": [
      {
       "name": "Offer0",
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
          -520,
          170
         ],
         "sizeDelta": [
          480,
          340
         ]
        },
        {
         "type": "Image",
         "color": [
          0.83,
          0.65,
          0.32,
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
           "component": "UI_BossStore",
           "method": "BuySoulStone"
          }
         ]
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
         "name": "Icon",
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
            -22
           ],
           "sizeDelta": [
            100,
            100
           ],
           "pivot": [
            0.5,
            1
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
         "name": "Caption",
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
            -128
           ],
           "sizeDelta": [
            440,
            104
           ],
           "pivot": [
            0.5,
            1
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 30,
           "alignment": "MiddleCenter",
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
         "name": "Price",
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
            22
           ],
           "sizeDelta": [
            300,
            70
           ],
           "pivot": [
            0.5,
            0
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
              0.5,
              0.5
             ],
             "anchorMax": [
              0.5,
              0.5
             ],
             "anchoredPosition": [
              -70,
              0
             ],
             "sizeDelta": [
              50,
              50
             ]
            },
            {
             "type": "Image",
             "sprite": "UI/Hud/Coin",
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
              160,
              64
             ]
            },
            {
             "type": "Text",
             "text": "100",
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
        }
       ]
      },
      {
       "name": "Offer1",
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
          170
         ],
         "sizeDelta": [
          480,
          340
         ]
        },
        {
         "type": "Image",
         "color": [
          0.83,
          0.65,
          0.32,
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
           "component": "UI_BossStore",
           "method": "SoulStoneBuyCoin"
          }
         ]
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
         "name": "Icon",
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
            -22
           ],
           "sizeDelta": [
            100,
            100
           ],
           "pivot": [
            0.5,
            1
           ]
          },
          {
           "type": "Image",
           "sprite": "UI/Hud/Coin",
           "raycastTarget": false
          }
         ]
        },
        {
         "name": "Caption",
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
            -128
           ],
           "sizeDelta": [
            440,
            104
           ],
           "pivot": [
            0.5,
            1
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 30,
           "alignment": "MiddleCenter",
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
         "name": "Price",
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
            22
           ],
           "sizeDelta": [
            300,
            70
           ],
           "pivot": [
            0.5,
            0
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
              0.5,
              0.5
             ],
             "anchorMax": [
              0.5,
              0.5
             ],
             "anchoredPosition": [
              -70,
              0
             ],
             "sizeDelta": [
              50,
              50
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
              160,
              64
             ]
            },
            {
             "type": "Text",
             "text": "10",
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
        }
       ]
      },
      {
       "name": "Offer2",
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
          520,
          170
         ],
         "sizeDelta": [
          480,
          340
         ]
        },
        {
         "type": "Image",
         "color": [
          0.83,
          0.65,
          0.32,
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
           "component": "UI_BossStore",
           "method": "JadeBuyCoin"
          }
         ]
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
         "name": "Icon",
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
            -22
           ],
           "sizeDelta": [
            100,
            100
           ],
           "pivot": [
            0.5,
            1
           ]
          },
          {
           "type": "Image",
           "sprite": "UI/Hud/Coin",
           "raycastTarget": false
          }
         ]
        },
        {
         "name": "Caption",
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
            -128
           ],
           "sizeDelta": [
            440,
            104
           ],
           "pivot": [
            0.5,
            1
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 30,
           "alignment": "MiddleCenter",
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
         "name": "Price",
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
            22
           ],
           "sizeDelta": [
            300,
            70
           ],
           "pivot": [
            0.5,
            0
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
              0.5,
              0.5
             ],
             "anchorMax": [
              0.5,
              0.5
             ],
             "anchoredPosition": [
              -70,
              0
             ],
             "sizeDelta": [
              50,
              50
             ]
            },
            {
             "type": "Image",
             "sprite": "Textures/Icon/Icon_Jade",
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
              160,
              64
             ]
            },
            {
             "type": "Text",
             "text": "1",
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
        }
       ]
      },
      {
       "name": "Offer3",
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
          -520,
          -210
         ],
         "sizeDelta": [
          480,
          340
         ]
        },
        {
         "type": "Image",
         "color": [
          0.83,
          0.65,
          0.32,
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
           "component": "UI_BossStore",
           "method": "KillBoss"
          }
         ]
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
         "name": "Icon",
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
            -22
           ],
           "sizeDelta": [
            100,
            100
           ],
           "pivot": [
            0.5,
            1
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
         "name": "Caption",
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
            -128
           ],
           "sizeDelta": [
            440,
            104
           ],
           "pivot": [
            0.5,
            1
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 30,
           "alignment": "MiddleCenter",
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
         "name": "Price",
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
            22
           ],
           "sizeDelta": [
            300,
            70
           ],
           "pivot": [
            0.5,
            0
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
              0.5,
              0.5
             ],
             "anchorMax": [
              0.5,
              0.5
             ],
             "anchoredPosition": [
              -70,
              0
             ],
             "sizeDelta": [
              50,
              50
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
              160,
              64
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
        }
       ]
      },
      {
       "name": "Offer4",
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
          -210
         ],
         "sizeDelta": [
          480,
          340
         ]
        },
        {
         "type": "Image",
         "color": [
          0.83,
          0.65,
          0.32,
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
           "component": "UI_BossStore",
           "method": "BuyHpAgentia"
          }
         ]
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
         "name": "Icon",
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
            -22
           ],
           "sizeDelta": [
            100,
            100
           ],
           "pivot": [
            0.5,
            1
           ]
          },
          {
           "type": "Image",
           "sprite": "UI/Hud/Potion",
           "raycastTarget": false
          }
         ]
        },
        {
         "name": "Caption",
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
            -128
           ],
           "sizeDelta": [
            440,
            104
           ],
           "pivot": [
            0.5,
            1
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 30,
           "alignment": "MiddleCenter",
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
         "name": "Price",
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
            22
           ],
           "sizeDelta": [
            300,
            70
           ],
           "pivot": [
            0.5,
            0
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
              0.5,
              0.5
             ],
             "anchorMax": [
              0.5,
              0.5
             ],
             "anchoredPosition": [
              -70,
              0
             ],
             "sizeDelta": [
              50,
              50
             ]
            },
            {
             "type": "Image",
             "sprite": "UI/Hud/Coin",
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
              160,
              64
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
        }
       ]
      },
      {
       "name": "Offer5",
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
          520,
          -210
         ],
         "sizeDelta": [
          480,
          340
         ]
        },
        {
         "type": "Image",
         "color": [
          0.83,
          0.65,
          0.32,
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
           "component": "UI_BossStore",
           "method": "Upgrade"
          }
         ]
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
         "name": "Icon",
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
            -22
           ],
           "sizeDelta": [
            100,
            100
           ],
           "pivot": [
            0.5,
            1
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
         "name": "Caption",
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
            -128
           ],
           "sizeDelta": [
            440,
            104
           ],
           "pivot": [
            0.5,
            1
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 30,
           "alignment": "MiddleCenter",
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
         "name": "Price",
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
            22
           ],
           "sizeDelta": [
            300,
            70
           ],
           "pivot": [
            0.5,
            0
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
              0.5,
              0.5
             ],
             "anchorMax": [
              0.5,
              0.5
             ],
             "anchoredPosition": [
              -70,
              0
             ],
             "sizeDelta": [
              50,
              50
             ]
            },
            {
             "type": "Image",
             "sprite": "UI/Hud/Coin",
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
              160,
              64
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
       "component": "UI_BossStore",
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
