{
 "name": "BattleUIRoot",
 "active": false,
 "components": [
  {
   "type": "Canvas",
   "sortingOrder": 0
  },
  {
   "type": "CanvasRaycaster"
  },
  {
   "type": "BattleUIManager",
   "physicsDamageColor": [
    1,
    1,
    1,
    1
   ],
   "magicDamageColor": [
    0.4,
    0.6,
    1,
    1
   ],
   "realDamageColor": [
    1,
    0.85,
    0.2,
    1
   ],
   "toPlayerDamageColor": [
    1,
    0.25,
    0.2,
    1
   ],
   "healInfoDamageColor": [
    0.3,
    1,
    0.4,
    1
   ],
   "commonTipsColor": [
    1,
    1,
    1,
    1
   ],
   "originSizeBaoJi": 3,
   "originSize": 3,
   "rendomRange": [
    0.5,
    0.5
   ],
   "sizeChangeSpeed": 0.2,
   "fadeSpeed": 0.1,
   "timeOfUIExist": 3,
   "m_DigitTemplet": {
    "$ref": "DigitTemplet",
    "$component": "Text"
   },
   "m_FairyText": {
    "$ref": "FairyText",
    "$component": "Text"
   },
   "m_GameTipsText": {
    "$ref": "GameTips",
    "$component": "Text"
   },
   "m_hitCountTrans": {
    "$ref": "HitCount"
   },
   "m_hitCount": {
    "$ref": "HitCount/Count",
    "$component": "Text"
   },
   "m_totalDamageCount": {
    "$ref": "HitCount/Damage",
    "$component": "Text"
   },
   "roomTips": {
    "$ref": "RoomTitle",
    "$component": "Text"
   },
   "interactiveButton": {
    "$ref": "InteractiveButton",
    "$component": "Image"
   },
   "m_PlayerUIManager": {
    "$ref": "PlayerPanel",
    "$component": "PlayerUIManager"
   },
   "m_normalAvatarInfoTemplet": {
    "name": "NormalAvatarInfo",
    "components": [
     {
      "type": "RectTransform",
      "pivot": [
       0.5,
       0
      ],
      "sizeDelta": [
       180,
       30
      ]
     },
     {
      "type": "SceneAvatarUIInfo",
      "valueFollowSpeed": 1,
      "m_ImageHP": {
       "$ref": "HP",
       "$component": "Image"
      },
      "m_Toughness": {
       "$ref": "Toughness",
       "$component": "Image"
      },
      "m_PhysicalStrength": {
       "$ref": "Stamina",
       "$component": "Image"
      },
      "m_NameInfo": {
       "$ref": "Name",
       "$component": "Text"
      },
      "text_hp": {
       "$ref": "Number",
       "$component": "Text"
      }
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
         1
        ],
        "anchorMax": [
         1,
         1
        ],
        "pivot": [
         0.5,
         0
        ],
        "anchoredPosition": [
         0,
         2
        ],
        "sizeDelta": [
         0,
         26
        ]
       },
       {
        "type": "Text",
        "text": "",
        "fontSize": 20,
        "alignment": "LowerCenter",
        "color": [
         1,
         1,
         1,
         0.9
        ],
        "outlineColor": [
         0.02,
         0.02,
         0.04,
         0.9
        ],
        "outlineWidth": 2,
        "raycastTarget": false
       }
      ]
     },
     {
      "name": "HP",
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
         0
        ],
        "sizeDelta": [
         0,
         16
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
        "raycastTarget": false,
        "material": "UI/Materials/BarHP"
       }
      ]
     },
     {
      "name": "Toughness",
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
         -18
        ],
        "sizeDelta": [
         0,
         7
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
        "raycastTarget": false,
        "material": "UI/Materials/BarToughness"
       }
      ]
     },
     {
      "name": "Stamina",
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
         -27
        ],
        "sizeDelta": [
         0,
         4
        ]
       },
       {
        "type": "Image",
        "color": [
         0.4,
         0.85,
         0.4,
         1
        ],
        "raycastTarget": false
       }
      ]
     },
     {
      "name": "Number",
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
         0
        ],
        "sizeDelta": [
         0,
         16
        ]
       },
       {
        "type": "Text",
        "text": "",
        "fontSize": 14,
        "alignment": "MiddleCenter",
        "color": [
         1,
         1,
         1,
         1
        ],
        "outlineColor": [
         0.02,
         0.02,
         0.04,
         0.9
        ],
        "outlineWidth": 1,
        "raycastTarget": false
       }
      ]
     }
    ]
   },
   "m_spectialAvatarInfoTemplet": {
    "name": "SpecialAvatarInfo",
    "components": [
     {
      "type": "RectTransform",
      "pivot": [
       0.5,
       0
      ],
      "sizeDelta": [
       240,
       36
      ]
     },
     {
      "type": "SceneAvatarUIInfo",
      "valueFollowSpeed": 1,
      "m_ImageHP": {
       "$ref": "HP",
       "$component": "Image"
      },
      "m_Toughness": {
       "$ref": "Toughness",
       "$component": "Image"
      },
      "m_PhysicalStrength": {
       "$ref": "Stamina",
       "$component": "Image"
      },
      "m_NameInfo": {
       "$ref": "Name",
       "$component": "Text"
      },
      "text_hp": {
       "$ref": "Number",
       "$component": "Text"
      }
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
         1
        ],
        "anchorMax": [
         1,
         1
        ],
        "pivot": [
         0.5,
         0
        ],
        "anchoredPosition": [
         0,
         2
        ],
        "sizeDelta": [
         0,
         26
        ]
       },
       {
        "type": "Text",
        "text": "",
        "fontSize": 20,
        "alignment": "LowerCenter",
        "color": [
         1,
         1,
         1,
         0.9
        ],
        "outlineColor": [
         0.02,
         0.02,
         0.04,
         0.9
        ],
        "outlineWidth": 2,
        "raycastTarget": false
       }
      ]
     },
     {
      "name": "HP",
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
         0
        ],
        "sizeDelta": [
         0,
         20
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
        "raycastTarget": false,
        "material": "UI/Materials/BarHPElite"
       }
      ]
     },
     {
      "name": "Toughness",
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
         -22
        ],
        "sizeDelta": [
         0,
         8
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
        "raycastTarget": false,
        "material": "UI/Materials/BarToughness"
       }
      ]
     },
     {
      "name": "Stamina",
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
         -32
        ],
        "sizeDelta": [
         0,
         4
        ]
       },
       {
        "type": "Image",
        "color": [
         0.4,
         0.85,
         0.4,
         1
        ],
        "raycastTarget": false
       }
      ]
     },
     {
      "name": "Number",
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
         0
        ],
        "sizeDelta": [
         0,
         20
        ]
       },
       {
        "type": "Text",
        "text": "",
        "fontSize": 18,
        "alignment": "MiddleCenter",
        "color": [
         1,
         1,
         1,
         1
        ],
        "outlineColor": [
         0.02,
         0.02,
         0.04,
         0.9
        ],
        "outlineWidth": 1,
        "raycastTarget": false
       }
      ]
     }
    ]
   },
   "m_bossAvatarInfoTemplet": {
    "name": "BossAvatarInfo",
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
       -150
      ],
      "sizeDelta": [
       900,
       44
      ]
     },
     {
      "type": "SceneAvatarUIInfo",
      "valueFollowSpeed": 1,
      "m_ImageHP": {
       "$ref": "HP",
       "$component": "Image"
      },
      "m_Toughness": {
       "$ref": "Toughness",
       "$component": "Image"
      },
      "m_PhysicalStrength": {
       "$ref": "Stamina",
       "$component": "Image"
      },
      "m_NameInfo": {
       "$ref": "Name",
       "$component": "Text"
      },
      "text_hp": {
       "$ref": "Number",
       "$component": "Text"
      }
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
         1
        ],
        "anchorMax": [
         1,
         1
        ],
        "pivot": [
         0.5,
         0
        ],
        "anchoredPosition": [
         0,
         4
        ],
        "sizeDelta": [
         0,
         48
        ]
       },
       {
        "type": "Text",
        "text": "",
        "fontSize": 34,
        "alignment": "LowerCenter",
        "color": "#F2D27A",
        "outlineColor": [
         0.02,
         0.02,
         0.04,
         0.9
        ],
        "outlineWidth": 2,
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
       }
      ]
     },
     {
      "name": "HP",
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
         0
        ],
        "sizeDelta": [
         0,
         26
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
        "raycastTarget": false,
        "material": "UI/Materials/BarHPBoss"
       }
      ]
     },
     {
      "name": "Toughness",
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
         -28
        ],
        "sizeDelta": [
         0,
         10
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
        "raycastTarget": false,
        "material": "UI/Materials/BarToughness"
       }
      ]
     },
     {
      "name": "Stamina",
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
         -40
        ],
        "sizeDelta": [
         0,
         4
        ]
       },
       {
        "type": "Image",
        "color": [
         0.4,
         0.85,
         0.4,
         1
        ],
        "raycastTarget": false
       }
      ]
     },
     {
      "name": "Number",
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
         0
        ],
        "sizeDelta": [
         0,
         26
        ]
       },
       {
        "type": "Text",
        "text": "",
        "fontSize": 24,
        "alignment": "MiddleCenter",
        "color": [
         1,
         1,
         1,
         1
        ],
        "outlineColor": [
         0.02,
         0.02,
         0.04,
         0.9
        ],
        "outlineWidth": 1,
        "raycastTarget": false
       }
      ]
     }
    ]
   }
  }
 ],
 "children": [
  {
   "name": "PlayerPanel",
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
      -28
     ],
     "sizeDelta": [
      660,
      150
     ]
    },
    {
     "type": "PlayerUIManager",
     "hpSmoothSpeed": 1,
     "m_slider_hp": {
      "$ref": "PlayerPanel/HPFrame/HP"
     },
     "m_slider_hpSmooth": {
      "$ref": "PlayerPanel/HPFrame/HPTrail"
     },
     "m_TextHP": {
      "$ref": "PlayerPanel/HPFrame/HPText",
      "$component": "Text"
     },
     "m_slider_sp": {
      "$ref": "PlayerPanel/SPFrame/SP"
     },
     "m_Text_sp": {
      "$ref": "PlayerPanel/SPText",
      "$component": "Text"
     },
     "psRoot": {
      "$ref": "PlayerPanel/StaminaRow/Pips",
      "$component": "RectTransform"
     },
     "disablePsStartsColor": [
      0.6862,
      0.4235,
      0.2431,
      0.7725
     ]
    }
   ],
   "children": [
    {
     "name": "HPFrame",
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
        600,
        44
       ]
      },
      {
       "type": "Image",
       "color": [
        0.02,
        0.02,
        0.035,
        0.88
       ],
       "raycastTarget": false
      }
     ],
     "children": [
      {
       "name": "HPTrail",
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
          4,
          -4
         ],
         "sizeDelta": [
          592,
          36
         ]
        },
        {
         "type": "Slider",
         "interactable": false,
         "minValue": 0,
         "maxValue": 1,
         "value": 1,
         "fillRect": {
          "$ref": "PlayerPanel/HPFrame/HPTrail/Fill"
         }
        }
       ],
       "children": [
        {
         "name": "Fill",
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
            1.0,
            0.9,
            0.62,
            1
           ],
           "sprite": "UI/Hud/BarGloss",
           "raycastTarget": false
          }
         ]
        }
       ]
      },
      {
       "name": "HP",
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
          4,
          -4
         ],
         "sizeDelta": [
          592,
          36
         ]
        },
        {
         "type": "Slider",
         "interactable": false,
         "minValue": 0,
         "maxValue": 1,
         "value": 1,
         "fillRect": {
          "$ref": "PlayerPanel/HPFrame/HP/Fill"
         }
        }
       ],
       "children": [
        {
         "name": "Fill",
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
            0.86,
            0.14,
            0.13,
            1
           ],
           "sprite": "UI/Hud/BarGloss",
           "raycastTarget": false
          }
         ]
        }
       ]
      },
      {
       "name": "HPText",
       "components": [
        {
         "type": "RectTransform",
         "stretch": true
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 28,
         "alignment": "MiddleCenter",
         "color": [
          1,
          1,
          1,
          1
         ],
         "outlineColor": [
          0.02,
          0.02,
          0.04,
          0.9
         ],
         "outlineWidth": 2,
         "raycastTarget": false
        }
       ]
      }
     ]
    },
    {
     "name": "SPFrame",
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
        -54
       ],
       "sizeDelta": [
        440,
        22
       ]
      },
      {
       "type": "Image",
       "color": [
        0.02,
        0.02,
        0.035,
        0.85
       ],
       "raycastTarget": false
      }
     ],
     "children": [
      {
       "name": "SP",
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
          3,
          -3
         ],
         "sizeDelta": [
          434,
          16
         ]
        },
        {
         "type": "Slider",
         "interactable": false,
         "minValue": 0,
         "maxValue": 1,
         "value": 1,
         "fillRect": {
          "$ref": "PlayerPanel/SPFrame/SP/Fill"
         }
        }
       ],
       "children": [
        {
         "name": "Fill",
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
            0.38,
            0.72,
            1.0,
            1
           ],
           "sprite": "UI/Hud/BarGloss",
           "raycastTarget": false
          }
         ]
        }
       ]
      }
     ]
    },
    {
     "name": "SPText",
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
        452,
        -50
       ],
       "sizeDelta": [
        200,
        30
       ]
      },
      {
       "type": "Text",
       "text": "",
       "fontSize": 24,
       "alignment": "MiddleLeft",
       "color": [
        0.7,
        0.86,
        1,
        1
       ],
       "outlineColor": [
        0.02,
        0.02,
        0.04,
        0.9
       ],
       "outlineWidth": 2,
       "raycastTarget": false
      }
     ]
    },
    {
     "name": "StaminaRow",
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
        -88
       ],
       "sizeDelta": [
        160,
        40
       ]
      }
     ],
     "children": [
      {
       "name": "Pips",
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
        }
       ],
       "children": [
        {
         "name": "Pip0",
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
            38,
            38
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
           "sprite": "UI/Hud/Pip",
           "raycastTarget": false
          }
         ]
        },
        {
         "name": "Pip1",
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
            48,
            0
           ],
           "sizeDelta": [
            38,
            38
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
           "sprite": "UI/Hud/Pip",
           "raycastTarget": false
          }
         ]
        },
        {
         "name": "Pip2",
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
            96,
            0
           ],
           "sizeDelta": [
            38,
            38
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
           "sprite": "UI/Hud/Pip",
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
   "name": "BuffBar",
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
      -196
     ],
     "sizeDelta": [
      760,
      84
     ]
    },
    {
     "type": "UI_Page_BuffBag",
     "itemTemp": {
      "name": "BuffItem",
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
         76,
         76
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
        "sprite": "UI/Hud/Slot",
        "raycastTarget": true
       },
       {
        "type": "UI_BuffItem",
        "itemImage": {
         "$ref": "Picture",
         "$component": "Image"
        },
        "mask": {
         "$ref": "Mask",
         "$component": "Image"
        },
        "itemText": {
         "$ref": "Level",
         "$component": "Text"
        },
        "itemSmallIcon": {
         "$ref": "Badge",
         "$component": "Image"
        }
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
           5,
           5
          ],
          "offsetMax": [
           -5,
           -5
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
        "name": "Mask",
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
           5,
           5
          ],
          "offsetMax": [
           -5,
           -5
          ]
         },
         {
          "type": "Image",
          "color": [
           0,
           0,
           0,
           0.66
          ],
          "raycastTarget": false,
          "imageType": "filled",
          "fillMethod": "radial360",
          "fillAmount": 0
         }
        ]
       },
       {
        "name": "Badge",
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
           0.5,
           0.5
          ],
          "anchoredPosition": [
           -8,
           -8
          ],
          "sizeDelta": [
           28,
           28
          ]
         },
         {
          "type": "Image",
          "color": [
           1,
           1,
           1,
           0
          ],
          "raycastTarget": false
         }
        ]
       },
       {
        "name": "Level",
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
           2
          ],
          "sizeDelta": [
           -8,
           30
          ]
         },
         {
          "type": "Text",
          "text": "",
          "fontSize": 24,
          "alignment": "LowerRight",
          "color": "#FFD35A",
          "outlineColor": [
           0.02,
           0.02,
           0.04,
           0.9
          ],
          "outlineWidth": 2,
          "raycastTarget": false
         }
        ]
       }
      ]
     },
     "itemParent": {
      "$ref": "BuffBar/Icons"
     },
     "itemTips": {
      "$ref": "BuffBar/Tips",
      "$component": "Text"
     }
    }
   ],
   "children": [
    {
     "name": "Icons",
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
       "type": "LayoutGroup",
       "direction": "horizontal",
       "spacing": 10
      }
     ]
    },
    {
     "name": "Tips",
     "active": false,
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
       "pivot": [
        0,
        0
       ],
       "sizeDelta": [
        460,
        120
       ]
      },
      {
       "type": "Text",
       "text": "",
       "fontSize": 26,
       "alignment": "LowerLeft",
       "color": [
        1,
        0.97,
        0.88,
        1
       ],
       "outlineColor": [
        0.02,
        0.02,
        0.04,
        0.9
       ],
       "outlineWidth": 3,
       "raycastTarget": false,
       "shadowColor": [
        0,
        0,
        0,
        0.7
       ],
       "shadowOffset": [
        2,
        -2
       ]
      }
     ]
    }
   ]
  },
  {
   "name": "RoomTitle",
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
      70
     ]
    },
    {
     "type": "Text",
     "text": "",
     "fontSize": 44,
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
      3,
      -3
     ]
    }
   ]
  },
  {
   "name": "GameTips",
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
      40,
      -120
     ],
     "sizeDelta": [
      700,
      300
     ]
    },
    {
     "type": "Text",
     "text": "",
     "fontSize": 30,
     "alignment": "LowerLeft",
     "color": [
      0.95,
      0.95,
      0.85,
      1
     ],
     "raycastTarget": false,
     "outlineColor": [
      0.04,
      0.04,
      0.06,
      0.8
     ],
     "outlineWidth": 2
    }
   ]
  },
  {
   "name": "GameButtonTips",
   "components": [
    {
     "type": "RectTransform",
     "anchorMin": [
      1,
      0
     ],
     "anchorMax": [
      1,
      0
     ],
     "pivot": [
      1,
      0
     ],
     "anchoredPosition": [
      -40,
      100
     ],
     "sizeDelta": [
      520,
      560
     ]
    },
    {
     "type": "Text",
     "text": "",
     "fontSize": 30,
     "alignment": "UpperRight",
     "color": [
      0.92,
      0.94,
      1,
      1
     ],
     "raycastTarget": false,
     "outlineColor": [
      0.04,
      0.04,
      0.06,
      0.8
     ],
     "outlineWidth": 2
    }
   ]
  },
  {
   "name": "HitCount",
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
      -80,
      -140
     ],
     "sizeDelta": [
      360,
      160
     ]
    }
   ],
   "children": [
    {
     "name": "Process",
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
       "sizeDelta": [
        0,
        12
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
       "raycastTarget": false,
       "material": "UI/Materials/HitProcess"
      }
     ]
    },
    {
     "name": "Count",
     "components": [
      {
       "type": "RectTransform",
       "anchorMin": [
        0,
        0.4
       ],
       "anchorMax": [
        1,
        1
       ],
       "sizeDelta": [
        0,
        0
       ]
      },
      {
       "type": "Text",
       "text": "0",
       "fontSize": 72,
       "alignment": "MiddleRight",
       "color": "#FFD35A",
       "raycastTarget": false,
       "outlineColor": [
        0.1,
        0.06,
        0,
        0.85
       ],
       "outlineWidth": 3
      }
     ]
    },
    {
     "name": "Damage",
     "components": [
      {
       "type": "RectTransform",
       "anchorMin": [
        0,
        0.1
       ],
       "anchorMax": [
        1,
        0.4
       ],
       "sizeDelta": [
        0,
        0
       ]
      },
      {
       "type": "Text",
       "text": "0",
       "fontSize": 30,
       "alignment": "MiddleRight",
       "color": [
        1,
        1,
        1,
        0.9
       ],
       "raycastTarget": false,
       "outlineColor": [
        0.04,
        0.04,
        0.06,
        0.8
       ],
       "outlineWidth": 2
      }
     ]
    }
   ]
  },
  {
   "name": "InteractiveButton",
   "active": false,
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
     "sizeDelta": [
      260,
      80
     ]
    },
    {
     "type": "Image",
     "color": [
      0.16,
      0.18,
      0.25,
      0.85
     ]
    },
    {
     "type": "Button",
     "hoverColor": [
      1.8,
      1.8,
      1.8,
      1
     ],
     "onClick": [
      {
       "component": "BattleUIManager",
       "method": "OnInteractiveButtonClick"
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
       "fontSize": 32,
       "alignment": "MiddleCenter",
       "raycastTarget": false
      }
     ]
    }
   ]
  },
  {
   "name": "FairyText",
   "active": false,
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
     "sizeDelta": [
      600,
      80
     ]
    },
    {
     "type": "Text",
     "text": "",
     "fontSize": 38,
     "alignment": "MiddleCenter",
     "color": [
      0.9,
      0.97,
      1,
      1
     ],
     "raycastTarget": false,
     "outlineColor": [
      0.02,
      0.05,
      0.1,
      0.9
     ],
     "outlineWidth": 3
    }
   ]
  },
  {
   "name": "SettingsButton",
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
      -30,
      -24
     ],
     "sizeDelta": [
      190,
      58
     ]
    },
    {
     "type": "Image",
     "color": [
      0.1,
      0.11,
      0.17,
      0.85
     ]
    },
    {
     "type": "Button",
     "onClick": [
      {
       "component": "BattleUIManager",
       "method": "OpenSettingPage"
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
       "fontSize": 28,
       "alignment": "MiddleCenter",
       "color": [
        0.95,
        0.85,
        0.55,
        1
       ],
       "raycastTarget": false
      },
      {
       "type": "LanguageTextAgent",
       "textKey": "Label_Settings"
      }
     ]
    }
   ]
  },
  {
   "name": "PlayerPageButton",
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
      -236,
      -24
     ],
     "sizeDelta": [
      190,
      58
     ]
    },
    {
     "type": "Image",
     "color": [
      0.1,
      0.11,
      0.17,
      0.85
     ]
    },
    {
     "type": "Button",
     "onClick": [
      {
       "component": "BattleUIManager",
       "method": "OpenPlayerPage"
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
       "fontSize": 28,
       "alignment": "MiddleCenter",
       "color": [
        0.95,
        0.85,
        0.55,
        1
       ],
       "raycastTarget": false
      },
      {
       "type": "LanguageTextAgent",
       "textKey": "Label_Character"
      }
     ]
    }
   ]
  },
  {
   "name": "DigitTemplet",
   "active": false,
   "components": [
    {
     "type": "RectTransform",
     "sizeDelta": [
      240,
      70
     ]
    },
    {
     "type": "Text",
     "text": "0",
     "fontSize": 46,
     "alignment": "MiddleCenter",
     "raycastTarget": false,
     "outlineColor": [
      0.02,
      0.02,
      0.04,
      0.9
     ],
     "outlineWidth": 3
    }
   ]
  }
 ]
}