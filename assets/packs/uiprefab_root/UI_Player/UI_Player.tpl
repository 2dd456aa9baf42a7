{
 "name": "UI_Player",
 "active": false,
 "components": [
  {
   "type": "Canvas",
   "sortingOrder": 60
  },
  {
   "type": "CanvasRaycaster"
  },
  {
   "type": "UI_Player",
   "escapeCloses": true,
   "m_bg": {
    "$ref": "Bg"
   },
   "attackText": {
    "$ref": "Panel/Values/attackText/Value"
   },
   "hpText": {
    "$ref": "Panel/Values/hpText/Value"
   },
   "tiliText": {
    "$ref": "Panel/Values/tiliText/Value"
   },
   "armorText": {
    "$ref": "Panel/Values/armorText/Value"
   },
   "armorPenetrationText": {
    "$ref": "Panel/Values/armorPenetrationText/Value"
   },
   "magicResistanceText": {
    "$ref": "Panel/Values/magicResistanceText/Value"
   },
   "magicPenetrationText": {
    "$ref": "Panel/Values/magicPenetrationText/Value"
   },
   "critsProbabilityPhysicsText": {
    "$ref": "Panel/Values/critsProbabilityPhysicsText/Value"
   },
   "critsFactorPhysicsText": {
    "$ref": "Panel/Values/critsFactorPhysicsText/Value"
   },
   "critsProbabilityMagicText": {
    "$ref": "Panel/Values/critsProbabilityMagicText/Value"
   },
   "critsFactorMagicText": {
    "$ref": "Panel/Values/critsFactorMagicText/Value"
   },
   "buffItemTemp": {
    "name": "BuffItem",
    "components": [
     {
      "type": "RectTransform",
      "sizeDelta": [
       940,
       100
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
      "name": "Image",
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
         12,
         0
        ],
        "sizeDelta": [
         80,
         80
        ]
       },
       {
        "type": "Image",
        "color": [
         0.05,
         0.06,
         0.1,
         1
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
          "stretch": true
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
      "name": "Title",
      "components": [
       {
        "type": "RectTransform",
        "anchorMin": [
         0,
         1
        ],
        "anchorMax": [
         1,
         1
        ],
        "pivot": [
         0,
         1
        ],
        "anchoredPosition": [
         110,
         -8
        ],
        "sizeDelta": [
         -120,
         40
        ]
       },
       {
        "type": "Text",
        "text": "",
        "fontSize": 30,
        "alignment": "MiddleLeft",
        "color": [
         0.95,
         0.82,
         0.48,
         1
        ],
        "raycastTarget": false,
        "wrap": false
       }
      ]
     },
     {
      "name": "Info",
      "components": [
       {
        "type": "RectTransform",
        "anchorMin": [
         0,
         0
        ],
        "anchorMax": [
         1,
         0
        ],
        "pivot": [
         0,
         0
        ],
        "anchoredPosition": [
         110,
         6
        ],
        "sizeDelta": [
         -120,
         48
        ]
       },
       {
        "type": "Text",
        "text": "",
        "fontSize": 24,
        "alignment": "MiddleLeft",
        "color": [
         0.9,
         0.92,
         0.96,
         1
        ],
        "raycastTarget": false,
        "wrap": true
       }
      ]
     }
    ]
   },
   "buffRoot": {
    "$ref": "Panel/BuffPage/List"
   },
   "noBuffMask": {
    "$ref": "Panel/BuffPage/NoBuff"
   },
   "buffPage": {
    "$ref": "Panel/BuffPage"
   },
   "weaponPage": {
    "$ref": "Panel/WeaponPage"
   },
   "selectBg": {
    "$ref": "Panel/Tabs/SelectBG"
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
      0,
      0,
      0,
      0.5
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
      1640,
      860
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
     "name": "TopBand",
     "components": [
      {
       "type": "RectTransform",
       "anchorMin": [
        0,
        1
       ],
       "anchorMax": [
        1,
        1
       ],
       "pivot": [
        0.5,
        1
       ],
       "anchoredPosition": [
        0,
        -8
       ],
       "sizeDelta": [
        -16,
        110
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
        -14
       ],
       "sizeDelta": [
        800,
        100
       ]
      },
      {
       "type": "Text",
       "text": "",
       "fontSize": 52,
       "alignment": "MiddleCenter",
       "color": [
        0.95,
        0.82,
        0.48,
        1
       ],
       "raycastTarget": false,
       "wrap": false
      },
      {
       "type": "LanguageTextAgent",
       "textKey": "Avatar_Player"
      }
     ]
    },
    {
     "name": "Values",
     "components": [
      {
       "type": "RectTransform",
       "anchorMin": [
        0,
        0
       ],
       "anchorMax": [
        0,
        1
       ],
       "pivot": [
        0,
        0.5
       ],
       "offsetMin": [
        30,
        30
       ],
       "offsetMax": [
        590,
        -130
       ]
      },
      {
       "type": "Image",
       "color": [
        0.06,
        0.07,
        0.1,
        1
       ],
       "raycastTarget": false
      }
     ],
     "children": [
      {
       "name": "attackText",
       "components": [
        {
         "type": "RectTransform",
         "anchorMin": [
          0,
          1
         ],
         "anchorMax": [
          1,
          1
         ],
         "pivot": [
          0.5,
          1
         ],
         "anchoredPosition": [
          0,
          -10
         ],
         "sizeDelta": [
          -20,
          56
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
         "name": "Name",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0,
            0
           ],
           "anchorMax": [
            0.7,
            1
           ],
           "offsetMin": [
            18,
            0
           ],
           "offsetMax": [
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
            0.9,
            0.92,
            0.96,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          },
          {
           "type": "LanguageTextAgent",
           "textKey": "Label_Attack"
          }
         ]
        },
        {
         "name": "Value",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0.65,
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
            -18,
            0
           ]
          },
          {
           "type": "Text",
           "text": "0",
           "fontSize": 30,
           "alignment": "MiddleRight",
           "color": [
            0.95,
            0.82,
            0.48,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          }
         ]
        }
       ]
      },
      {
       "name": "hpText",
       "components": [
        {
         "type": "RectTransform",
         "anchorMin": [
          0,
          1
         ],
         "anchorMax": [
          1,
          1
         ],
         "pivot": [
          0.5,
          1
         ],
         "anchoredPosition": [
          0,
          -72
         ],
         "sizeDelta": [
          -20,
          56
         ]
        },
        {
         "type": "Image",
         "color": [
          0.08,
          0.09,
          0.14,
          1
         ],
         "raycastTarget": false
        }
       ],
       "children": [
        {
         "name": "Name",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0,
            0
           ],
           "anchorMax": [
            0.7,
            1
           ],
           "offsetMin": [
            18,
            0
           ],
           "offsetMax": [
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
            0.9,
            0.92,
            0.96,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          },
          {
           "type": "LanguageTextAgent",
           "textKey": "Label_MaxHp"
          }
         ]
        },
        {
         "name": "Value",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0.65,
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
            -18,
            0
           ]
          },
          {
           "type": "Text",
           "text": "0",
           "fontSize": 30,
           "alignment": "MiddleRight",
           "color": [
            0.95,
            0.82,
            0.48,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          }
         ]
        }
       ]
      },
      {
       "name": "tiliText",
       "components": [
        {
         "type": "RectTransform",
         "anchorMin": [
          0,
          1
         ],
         "anchorMax": [
          1,
          1
         ],
         "pivot": [
          0.5,
          1
         ],
         "anchoredPosition": [
          0,
          -134
         ],
         "sizeDelta": [
          -20,
          56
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
         "name": "Name",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0,
            0
           ],
           "anchorMax": [
            0.7,
            1
           ],
           "offsetMin": [
            18,
            0
           ],
           "offsetMax": [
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
            0.9,
            0.92,
            0.96,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          },
          {
           "type": "LanguageTextAgent",
           "textKey": "Label_Stamina"
          }
         ]
        },
        {
         "name": "Value",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0.65,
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
            -18,
            0
           ]
          },
          {
           "type": "Text",
           "text": "0",
           "fontSize": 30,
           "alignment": "MiddleRight",
           "color": [
            0.95,
            0.82,
            0.48,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          }
         ]
        }
       ]
      },
      {
       "name": "armorText",
       "components": [
        {
         "type": "RectTransform",
         "anchorMin": [
          0,
          1
         ],
         "anchorMax": [
          1,
          1
         ],
         "pivot": [
          0.5,
          1
         ],
         "anchoredPosition": [
          0,
          -196
         ],
         "sizeDelta": [
          -20,
          56
         ]
        },
        {
         "type": "Image",
         "color": [
          0.08,
          0.09,
          0.14,
          1
         ],
         "raycastTarget": false
        }
       ],
       "children": [
        {
         "name": "Name",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0,
            0
           ],
           "anchorMax": [
            0.7,
            1
           ],
           "offsetMin": [
            18,
            0
           ],
           "offsetMax": [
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
            0.9,
            0.92,
            0.96,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          },
          {
           "type": "LanguageTextAgent",
           "textKey": "Label_Armor"
          }
         ]
        },
        {
         "name": "Value",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0.65,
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
            -18,
            0
           ]
          },
          {
           "type": "Text",
           "text": "0",
           "fontSize": 30,
           "alignment": "MiddleRight",
           "color": [
            0.95,
            0.82,
            0.48,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          }
         ]
        }
       ]
      },
      {
       "name": "armorPenetrationText",
       "components": [
        {
         "type": "RectTransform",
         "anchorMin": [
          0,
          1
         ],
         "anchorMax": [
          1,
          1
         ],
         "pivot": [
          0.5,
          1
         ],
         "anchoredPosition": [
          0,
          -258
         ],
         "sizeDelta": [
          -20,
          56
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
         "name": "Name",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0,
            0
           ],
           "anchorMax": [
            0.7,
            1
           ],
           "offsetMin": [
            18,
            0
           ],
           "offsetMax": [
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
            0.9,
            0.92,
            0.96,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          },
          {
           "type": "LanguageTextAgent",
           "textKey": "Label_ArmorPenetration"
          }
         ]
        },
        {
         "name": "Value",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0.65,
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
            -18,
            0
           ]
          },
          {
           "type": "Text",
           "text": "0",
           "fontSize": 30,
           "alignment": "MiddleRight",
           "color": [
            0.95,
            0.82,
            0.48,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          }
         ]
        }
       ]
      },
      {
       "name": "magicResistanceText",
       "components": [
        {
         "type": "RectTransform",
         "anchorMin": [
          0,
          1
         ],
         "anchorMax": [
          1,
          1
         ],
         "pivot": [
          0.5,
          1
         ],
         "anchoredPosition": [
          0,
          -320
         ],
         "sizeDelta": [
          -20,
          56
         ]
        },
        {
         "type": "Image",
         "color": [
          0.08,
          0.09,
          0.14,
          1
         ],
         "raycastTarget": false
        }
       ],
       "children": [
        {
         "name": "Name",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0,
            0
           ],
           "anchorMax": [
            0.7,
            1
           ],
           "offsetMin": [
            18,
            0
           ],
           "offsetMax": [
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
            0.9,
            0.92,
            0.96,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          },
          {
           "type": "LanguageTextAgent",
           "textKey": "Label_MagicResistance"
          }
         ]
        },
        {
         "name": "Value",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0.65,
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
            -18,
            0
           ]
          },
          {
           "type": "Text",
           "text": "0",
           "fontSize": 30,
           "alignment": "MiddleRight",
           "color": [
            0.95,
            0.82,
            0.48,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          }
         ]
        }
       ]
      },
      {
       "name": "magicPenetrationText",
       "components": [
        {
         "type": "RectTransform",
         "anchorMin": [
          0,
          1
         ],
         "anchorMax": [
          1,
          1
         ],
         "pivot": [
          0.5,
          1
         ],
         "anchoredPosition": [
          0,
          -382
         ],
         "sizeDelta": [
          -20,
          56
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
         "name": "Name",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0,
            0
           ],
           "anchorMax": [
            0.7,
            1
           ],
           "offsetMin": [
            18,
            0
           ],
           "offsetMax": [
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
            0.9,
            0.92,
            0.96,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          },
          {
           "type": "LanguageTextAgent",
           "textKey": "Label_MagicPenetration"
          }
         ]
        },
        {
         "name": "Value",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0.65,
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
            -18,
            0
           ]
          },
          {
           "type": "Text",
           "text": "0",
           "fontSize": 30,
           "alignment": "MiddleRight",
           "color": [
            0.95,
            0.82,
            0.48,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          }
         ]
        }
       ]
      },
      {
       "name": "critsProbabilityPhysicsText",
       "components": [
        {
         "type": "RectTransform",
         "anchorMin": [
          0,
          1
         ],
         "anchorMax": [
          1,
          1
         ],
         "pivot": [
          0.5,
          1
         ],
         "anchoredPosition": [
          0,
          -444
         ],
         "sizeDelta": [
          -20,
          56
         ]
        },
        {
         "type": "Image",
         "color": [
          0.08,
          0.09,
          0.14,
          1
         ],
         "raycastTarget": false
        }
       ],
       "children": [
        {
         "name": "Name",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0,
            0
           ],
           "anchorMax": [
            0.7,
            1
           ],
           "offsetMin": [
            18,
            0
           ],
           "offsetMax": [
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
            0.9,
            0.92,
            0.96,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          },
          {
           "type": "LanguageTextAgent",
           "textKey": "Label_CritChancePhysics"
          }
         ]
        },
        {
         "name": "Value",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0.65,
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
            -18,
            0
           ]
          },
          {
           "type": "Text",
           "text": "0",
           "fontSize": 30,
           "alignment": "MiddleRight",
           "color": [
            0.95,
            0.82,
            0.48,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          }
         ]
        }
       ]
      },
      {
       "name": "critsFactorPhysicsText",
       "components": [
        {
         "type": "RectTransform",
         "anchorMin": [
          0,
          1
         ],
         "anchorMax": [
          1,
          1
         ],
         "pivot": [
          0.5,
          1
         ],
         "anchoredPosition": [
          0,
          -506
         ],
         "sizeDelta": [
          -20,
          56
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
         "name": "Name",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0,
            0
           ],
           "anchorMax": [
            0.7,
            1
           ],
           "offsetMin": [
            18,
            0
           ],
           "offsetMax": [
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
            0.9,
            0.92,
            0.96,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          },
          {
           "type": "LanguageTextAgent",
           "textKey": "Label_CritDamagePhysics"
          }
         ]
        },
        {
         "name": "Value",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0.65,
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
            -18,
            0
           ]
          },
          {
           "type": "Text",
           "text": "0",
           "fontSize": 30,
           "alignment": "MiddleRight",
           "color": [
            0.95,
            0.82,
            0.48,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          }
         ]
        }
       ]
      },
      {
       "name": "critsProbabilityMagicText",
       "components": [
        {
         "type": "RectTransform",
         "anchorMin": [
          0,
          1
         ],
         "anchorMax": [
          1,
          1
         ],
         "pivot": [
          0.5,
          1
         ],
         "anchoredPosition": [
          0,
          -568
         ],
         "sizeDelta": [
          -20,
          56
         ]
        },
        {
         "type": "Image",
         "color": [
          0.08,
          0.09,
          0.14,
          1
         ],
         "raycastTarget": false
        }
       ],
       "children": [
        {
         "name": "Name",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0,
            0
           ],
           "anchorMax": [
            0.7,
            1
           ],
           "offsetMin": [
            18,
            0
           ],
           "offsetMax": [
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
            0.9,
            0.92,
            0.96,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          },
          {
           "type": "LanguageTextAgent",
           "textKey": "Label_CritChanceMagic"
          }
         ]
        },
        {
         "name": "Value",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0.65,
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
            -18,
            0
           ]
          },
          {
           "type": "Text",
           "text": "0",
           "fontSize": 30,
           "alignment": "MiddleRight",
           "color": [
            0.95,
            0.82,
            0.48,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          }
         ]
        }
       ]
      },
      {
       "name": "critsFactorMagicText",
       "components": [
        {
         "type": "RectTransform",
         "anchorMin": [
          0,
          1
         ],
         "anchorMax": [
          1,
          1
         ],
         "pivot": [
          0.5,
          1
         ],
         "anchoredPosition": [
          0,
          -630
         ],
         "sizeDelta": [
          -20,
          56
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
         "name": "Name",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0,
            0
           ],
           "anchorMax": [
            0.7,
            1
           ],
           "offsetMin": [
            18,
            0
           ],
           "offsetMax": [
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
            0.9,
            0.92,
            0.96,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          },
          {
           "type": "LanguageTextAgent",
           "textKey": "Label_CritDamageMagic"
          }
         ]
        },
        {
         "name": "Value",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0.65,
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
            -18,
            0
           ]
          },
          {
           "type": "Text",
           "text": "0",
           "fontSize": 30,
           "alignment": "MiddleRight",
           "color": [
            0.95,
            0.82,
            0.48,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          }
         ]
        }
       ]
      }
     ]
    },
    {
     "name": "Tabs",
     "scale": [
      2,
      2,
      1
     ],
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
        620,
        -142
       ],
       "sizeDelta": [
        300,
        60
       ]
      }
     ],
     "children": [
      {
       "name": "SelectBG",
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
          48.9,
          -4.37
         ],
         "sizeDelta": [
          100,
          8
         ]
        },
        {
         "type": "Image",
         "color": [
          0.95,
          0.7,
          0.28,
          1
         ],
         "raycastTarget": false
        }
       ]
      },
      {
       "name": "BuffTab",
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
          0.5,
          1
         ],
         "anchoredPosition": [
          48.9,
          10
         ],
         "sizeDelta": [
          104,
          56
         ]
        },
        {
         "type": "Image",
         "color": [
          0.13,
          0.14,
          0.21,
          0.01
         ]
        },
        {
         "type": "Button",
         "onClick": [
          {
           "component": "UI_Player",
           "method": "ChangeToBuffPage"
          }
         ]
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
           "fontSize": 18,
           "alignment": "MiddleCenter",
           "color": [
            0.9,
            0.92,
            0.96,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          },
          {
           "type": "LanguageTextAgent",
           "textKey": "Label_Buffs"
          },
          {
           "type": "LanguageAutoSize",
           "languageSizeList": [
            {
             "m_languageType": 0,
             "textSize": 18
            },
            {
             "m_languageType": 1,
             "textSize": 16
            },
            {
             "m_languageType": 2,
             "textSize": 12
            }
           ]
          }
         ]
        }
       ]
      },
      {
       "name": "WeaponTab",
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
          0.5,
          1
         ],
         "anchoredPosition": [
          155.16,
          10
         ],
         "sizeDelta": [
          104,
          56
         ]
        },
        {
         "type": "Image",
         "color": [
          0.13,
          0.14,
          0.21,
          0.01
         ]
        },
        {
         "type": "Button",
         "onClick": [
          {
           "component": "UI_Player",
           "method": "ChangeToWeaponPage"
          }
         ]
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
           "fontSize": 18,
           "alignment": "MiddleCenter",
           "color": [
            0.9,
            0.92,
            0.96,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          },
          {
           "type": "LanguageTextAgent",
           "textKey": "Label_Weapons"
          },
          {
           "type": "LanguageAutoSize",
           "languageSizeList": [
            {
             "m_languageType": 0,
             "textSize": 18
            },
            {
             "m_languageType": 1,
             "textSize": 16
            },
            {
             "m_languageType": 2,
             "textSize": 12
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
     "name": "BuffPage",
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
        620,
        30
       ],
       "offsetMax": [
        -30,
        -242
       ]
      }
     ],
     "children": [
      {
       "name": "List",
       "components": [
        {
         "type": "RectTransform",
         "stretch": true
        },
        {
         "type": "LayoutGroup",
         "direction": "vertical",
         "spacing": 8
        }
       ]
      },
      {
       "name": "NoBuff",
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
          0.6,
          0.65,
          0.75,
          1
         ],
         "raycastTarget": false,
         "wrap": false
        },
        {
         "type": "LanguageTextAgent",
         "textKey": "Label_NoBuffs"
        }
       ]
      }
     ]
    },
    {
     "name": "WeaponPage",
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
        620,
        30
       ],
       "offsetMax": [
        -30,
        -242
       ]
      }
     ],
     "children": [
      {
       "name": "Weapon01",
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
          -20
         ],
         "sizeDelta": [
          470,
          560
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
         "name": "WeaponPic",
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
            -20
           ],
           "sizeDelta": [
            220,
            220
           ]
          },
          {
           "type": "Image",
           "color": [
            0.05,
            0.06,
            0.1,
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
         "name": "weaponName",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0,
            1
           ],
           "anchorMax": [
            1,
            1
           ],
           "pivot": [
            0.5,
            1
           ],
           "anchoredPosition": [
            0,
            -250
           ],
           "sizeDelta": [
            -30,
            50
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 32,
           "alignment": "MiddleCenter",
           "color": [
            0.95,
            0.82,
            0.48,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          }
         ]
        },
        {
         "name": "weaponType",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0,
            1
           ],
           "anchorMax": [
            1,
            1
           ],
           "pivot": [
            0.5,
            1
           ],
           "anchoredPosition": [
            0,
            -300
           ],
           "sizeDelta": [
            -30,
            40
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 26,
           "alignment": "MiddleCenter",
           "color": [
            0.7,
            0.75,
            0.85,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          }
         ]
        },
        {
         "name": "weaponValue",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0,
            1
           ],
           "anchorMax": [
            1,
            1
           ],
           "pivot": [
            0.5,
            1
           ],
           "anchoredPosition": [
            0,
            -340
           ],
           "sizeDelta": [
            -30,
            50
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 34,
           "alignment": "MiddleCenter",
           "color": [
            1,
            0.6,
            0.45,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          }
         ]
        },
        {
         "name": "weaponDesc",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0,
            0
           ],
           "anchorMax": [
            1,
            0
           ],
           "pivot": [
            0.5,
            0
           ],
           "anchoredPosition": [
            0,
            16
           ],
           "sizeDelta": [
            -40,
            150
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 24,
           "alignment": "UpperLeft",
           "color": [
            0.9,
            0.92,
            0.96,
            1
           ],
           "raycastTarget": false,
           "wrap": true
          }
         ]
        }
       ]
      },
      {
       "name": "Weapon02",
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
          500,
          -20
         ],
         "sizeDelta": [
          470,
          560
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
         "name": "WeaponPic",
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
            -20
           ],
           "sizeDelta": [
            220,
            220
           ]
          },
          {
           "type": "Image",
           "color": [
            0.05,
            0.06,
            0.1,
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
         "name": "weaponName",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0,
            1
           ],
           "anchorMax": [
            1,
            1
           ],
           "pivot": [
            0.5,
            1
           ],
           "anchoredPosition": [
            0,
            -250
           ],
           "sizeDelta": [
            -30,
            50
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 32,
           "alignment": "MiddleCenter",
           "color": [
            0.95,
            0.82,
            0.48,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          }
         ]
        },
        {
         "name": "weaponType",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0,
            1
           ],
           "anchorMax": [
            1,
            1
           ],
           "pivot": [
            0.5,
            1
           ],
           "anchoredPosition": [
            0,
            -300
           ],
           "sizeDelta": [
            -30,
            40
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 26,
           "alignment": "MiddleCenter",
           "color": [
            0.7,
            0.75,
            0.85,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          }
         ]
        },
        {
         "name": "weaponValue",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0,
            1
           ],
           "anchorMax": [
            1,
            1
           ],
           "pivot": [
            0.5,
            1
           ],
           "anchoredPosition": [
            0,
            -340
           ],
           "sizeDelta": [
            -30,
            50
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 34,
           "alignment": "MiddleCenter",
           "color": [
            1,
            0.6,
            0.45,
            1
           ],
           "raycastTarget": false,
           "wrap": false
          }
         ]
        },
        {
         "name": "weaponDesc",
         "components": [
          {
           "type": "RectTransform",
           "anchorMin": [
            0,
            0
           ],
           "anchorMax": [
            1,
            0
           ],
           "pivot": [
            0.5,
            0
           ],
           "anchoredPosition": [
            0,
            16
           ],
           "sizeDelta": [
            -40,
            150
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 24,
           "alignment": "UpperLeft",
           "color": [
            0.9,
            0.92,
            0.96,
            1
           ],
           "raycastTarget": false,
           "wrap": true
          }
         ]
        }
       ]
      }
     ],
     "active": false
    },
    {
     "name": "Close",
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
       "pivot": [
        1,
        1
       ],
       "anchoredPosition": [
        -24,
        -24
       ],
       "sizeDelta": [
        90,
        90
       ]
      },
      {
       "type": "Image",
       "color": [
        0.7,
        0.3,
        0.2,
        1
       ]
      },
      {
       "type": "Button",
       "onClick": [
        {
         "component": "UI_Player",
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
         "fontSize": 50,
         "alignment": "MiddleCenter",
         "color": [
          0.9,
          0.92,
          0.96,
          1
         ],
         "raycastTarget": false,
         "wrap": false
        }
       ]
      }
     ]
    }
   ]
  }
 ]
}
