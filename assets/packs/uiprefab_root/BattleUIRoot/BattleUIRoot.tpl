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
       -146
      ],
      "sizeDelta": [
       520,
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
   },
   "m_UI_WeaponSelect": {
    "$ref": "UI_WeaponSelect",
    "$component": "UI_WeaponSelect"
   },
   "attackModelReward": {
    "$ref": "UI_ItemSwitch",
    "$component": "UI_ItemSwitch"
   },
   "m_UI_ItemStore": {
    "$ref": "UI_ItemStore",
    "$component": "UI_ItemStore"
   },
   "m_UI_WeaponDetial": {
    "$ref": "UI_WeaponDetial",
    "$component": "UI_WeaponDetial"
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
      -22
     ],
     "sizeDelta": [
      900,
      56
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
      -40,
      -340
     ],
     "sizeDelta": [
      520,
      520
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
      -168
     ],
     "sizeDelta": [
      360,
      150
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
   "name": "UI_WeaponDetial",
   "active": false,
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
      40
     ],
     "sizeDelta": [
      560,
      330
     ],
     "pivot": [
      0.5,
      0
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
     "type": "UI_WeaponDetial"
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
     "name": "WeaponPic",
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
        20,
        -20
       ],
       "sizeDelta": [
        150,
        150
       ],
       "pivot": [
        0,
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
        0,
        1
       ],
       "anchoredPosition": [
        190,
        -20
       ],
       "sizeDelta": [
        350,
        50
       ],
       "pivot": [
        0,
        1
       ]
      },
      {
       "type": "Text",
       "text": "",
       "fontSize": 32,
       "alignment": "MiddleLeft",
       "color": "#F2D27A",
       "raycastTarget": false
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
        0,
        1
       ],
       "anchoredPosition": [
        190,
        -72
       ],
       "sizeDelta": [
        350,
        36
       ],
       "pivot": [
        0,
        1
       ]
      },
      {
       "type": "Text",
       "text": "",
       "fontSize": 24,
       "alignment": "MiddleLeft",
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
        0,
        1
       ],
       "anchorMax": [
        0,
        1
       ],
       "anchoredPosition": [
        190,
        -120
       ],
       "sizeDelta": [
        350,
        40
       ],
       "pivot": [
        0,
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
          0,
          0.5
         ],
         "anchorMax": [
          0,
          0.5
         ],
         "anchoredPosition": [
          20,
          0
         ],
         "sizeDelta": [
          36,
          36
         ],
         "pivot": [
          0,
          0.5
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
       "name": "weaponValue",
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
          66,
          0
         ],
         "sizeDelta": [
          200,
          40
         ],
         "pivot": [
          0,
          0.5
         ]
        },
        {
         "type": "Text",
         "text": "0",
         "fontSize": 30,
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
     "name": "weaponDesc",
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
        20,
        92
       ],
       "sizeDelta": [
        520,
        62
       ],
       "pivot": [
        0,
        0
       ]
      },
      {
       "type": "Text",
       "text": "",
       "fontSize": 22,
       "alignment": "UpperLeft",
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
     "name": "PickButton",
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
        16
       ],
       "sizeDelta": [
        240,
        66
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
         "component": "UI_WeaponDetial",
         "method": "Pick",
         "target": {
          "$ref": "UI_WeaponDetial"
         }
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
         "fontSize": 30,
         "alignment": "MiddleCenter",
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
         "textKey": "Label_Pick"
        }
       ]
      }
     ]
    }
   ]
  },
  {
   "name": "UI_ItemStore",
   "active": false,
   "components": [
    {
     "type": "RectTransform",
     "stretch": true
    },
    {
     "type": "Canvas",
     "overrideSorting": true,
     "sortingOrder": 45
    },
    {
     "type": "CanvasRaycaster"
    },
    {
     "type": "UI_ItemStore",
     "itemTemp": {
      "name": "Row",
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
         840,
         124
        ]
       },
       {
        "type": "Image",
        "color": [
         0.14,
         0.15,
         0.22,
         1
        ]
       },
       {
        "type": "Button",
        "hoverColor": [
         1.3,
         1.3,
         1.3,
         1
        ]
       },
       {
        "type": "UI_EventAgent",
        "information": "0"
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
           0,
           1
          ],
          "anchoredPosition": [
           24,
           -12
          ],
          "sizeDelta": [
           520,
           50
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
        "name": "Descript",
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
           24,
           12
          ],
          "sizeDelta": [
           620,
           56
          ],
          "pivot": [
           0,
           0
          ]
         },
         {
          "type": "Text",
          "text": "",
          "fontSize": 24,
          "alignment": "UpperLeft",
          "color": [
           0.85,
           0.87,
           0.92,
           1
          ],
          "raycastTarget": false,
          "wrap": true
         }
        ]
       },
       {
        "name": "Property",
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
           -24,
           0
          ],
          "sizeDelta": [
           200,
           60
          ],
          "pivot": [
           1,
           0.5
          ]
         },
         {
          "type": "Text",
          "text": "",
          "fontSize": 34,
          "alignment": "MiddleRight",
          "color": [
           1,
           0.86,
           0.45,
           1
          ],
          "raycastTarget": false
         }
        ]
       }
      ]
     },
     "itemRoot": {
      "$ref": "UI_ItemStore/Panel/List"
     }
    }
   ],
   "children": [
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
        0.55
       ]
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
        920,
        760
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
          -24
         ],
         "sizeDelta": [
          800,
          70
         ],
         "pivot": [
          0.5,
          1
         ]
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 50,
         "alignment": "MiddleCenter",
         "color": "#F2D27A",
         "raycastTarget": false
        },
        {
         "type": "LanguageTextAgent",
         "textKey": "Label_MagicStore"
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
          1,
          1
         ],
         "pivot": [
          0.5,
          1
         ],
         "anchoredPosition": [
          0,
          -110
         ],
         "sizeDelta": [
          -40,
          560
         ]
        },
        {
         "type": "LayoutGroup",
         "direction": "vertical",
         "spacing": 12,
         "padding": [
          0,
          0
         ]
        }
       ]
      },
      {
       "name": "Close",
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
          24
         ],
         "sizeDelta": [
          300,
          80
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
         "type": "Button"
        },
        {
         "type": "UI_EventAgent",
         "m_receiver": {
          "$ref": "UI_ItemStore"
         },
         "information": "-1"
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
           "fontSize": 34,
           "alignment": "MiddleCenter",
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
           "textKey": "Label_Close"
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
   "name": "UI_ItemSwitch",
   "active": false,
   "components": [
    {
     "type": "RectTransform",
     "stretch": true
    },
    {
     "type": "Canvas",
     "overrideSorting": true,
     "sortingOrder": 45
    },
    {
     "type": "CanvasRaycaster"
    },
    {
     "type": "UI_ItemSwitch",
     "m_bg": {
      "$ref": "UI_ItemSwitch/Bg"
     },
     "itemList": [
      {
       "$ref": "UI_ItemSwitch/Cards/Card0"
      },
      {
       "$ref": "UI_ItemSwitch/Cards/Card1"
      },
      {
       "$ref": "UI_ItemSwitch/Cards/Card2"
      }
     ],
     "refreshButtonText": {
      "$ref": "UI_ItemSwitch/Refresh/Button/Price",
      "$component": "Text"
     },
     "refreshTipsText": {
      "$ref": "UI_ItemSwitch/Refresh/Caption",
      "$component": "Text"
     },
     "refreshButtonMask": {
      "$ref": "UI_ItemSwitch/Refresh/Button/Cover"
     },
     "quitButtonText": {
      "$ref": "UI_ItemSwitch/Quit/Value",
      "$component": "Text"
     },
     "titleText": {
      "$ref": "UI_ItemSwitch/Title",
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
        0.62,
        0.6,
        0.68,
        1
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
        -36
       ],
       "sizeDelta": [
        1200,
        90
       ],
       "pivot": [
        0.5,
        1
       ]
      },
      {
       "type": "Text",
       "text": "",
       "fontSize": 64,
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
      }
     ]
    },
    {
     "name": "Cards",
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
        1700,
        700
       ]
      }
     ],
     "children": [
      {
       "name": "Card0",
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
          -540,
          20
         ],
         "sizeDelta": [
          480,
          680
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
         ]
        },
        {
         "type": "UI_EventAgent",
         "m_receiver": {
          "$ref": "UI_ItemSwitch"
         },
         "information": "0"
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
         "name": "PicFrame",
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
            -40
           ],
           "sizeDelta": [
            240,
            240
           ],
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
           "name": "Pic",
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
              10,
              10
             ],
             "offsetMax": [
              -10,
              -10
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
         "name": "PicIcon",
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
            -175,
            -60
           ],
           "sizeDelta": [
            84,
            84
           ],
           "pivot": [
            0.5,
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
           "anchoredPosition": [
            0,
            -300
           ],
           "sizeDelta": [
            420,
            70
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
         "name": "Level",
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
            -372
           ],
           "sizeDelta": [
            420,
            70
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
            0.7,
            0.85,
            1,
            1
           ],
           "raycastTarget": false,
           "wrap": true
          }
         ]
        },
        {
         "name": "Descript",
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
            200
           ],
           "pivot": [
            0.5,
            0
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 28,
           "alignment": "UpperCenter",
           "color": [
            0.92,
            0.93,
            0.96,
            1
           ],
           "raycastTarget": false,
           "wrap": true,
           "richText": true
          }
         ]
        }
       ]
      },
      {
       "name": "Card1",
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
          20
         ],
         "sizeDelta": [
          480,
          680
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
         ]
        },
        {
         "type": "UI_EventAgent",
         "m_receiver": {
          "$ref": "UI_ItemSwitch"
         },
         "information": "1"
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
         "name": "PicFrame",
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
            -40
           ],
           "sizeDelta": [
            240,
            240
           ],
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
           "name": "Pic",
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
              10,
              10
             ],
             "offsetMax": [
              -10,
              -10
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
         "name": "PicIcon",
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
            -175,
            -60
           ],
           "sizeDelta": [
            84,
            84
           ],
           "pivot": [
            0.5,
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
           "anchoredPosition": [
            0,
            -300
           ],
           "sizeDelta": [
            420,
            70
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
         "name": "Level",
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
            -372
           ],
           "sizeDelta": [
            420,
            70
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
            0.7,
            0.85,
            1,
            1
           ],
           "raycastTarget": false,
           "wrap": true
          }
         ]
        },
        {
         "name": "Descript",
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
            200
           ],
           "pivot": [
            0.5,
            0
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 28,
           "alignment": "UpperCenter",
           "color": [
            0.92,
            0.93,
            0.96,
            1
           ],
           "raycastTarget": false,
           "wrap": true,
           "richText": true
          }
         ]
        }
       ]
      },
      {
       "name": "Card2",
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
          540,
          20
         ],
         "sizeDelta": [
          480,
          680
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
         ]
        },
        {
         "type": "UI_EventAgent",
         "m_receiver": {
          "$ref": "UI_ItemSwitch"
         },
         "information": "2"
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
         "name": "PicFrame",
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
            -40
           ],
           "sizeDelta": [
            240,
            240
           ],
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
           "name": "Pic",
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
              10,
              10
             ],
             "offsetMax": [
              -10,
              -10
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
         "name": "PicIcon",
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
            -175,
            -60
           ],
           "sizeDelta": [
            84,
            84
           ],
           "pivot": [
            0.5,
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
           "anchoredPosition": [
            0,
            -300
           ],
           "sizeDelta": [
            420,
            70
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
         "name": "Level",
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
            -372
           ],
           "sizeDelta": [
            420,
            70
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
            0.7,
            0.85,
            1,
            1
           ],
           "raycastTarget": false,
           "wrap": true
          }
         ]
        },
        {
         "name": "Descript",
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
            200
           ],
           "pivot": [
            0.5,
            0
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 28,
           "alignment": "UpperCenter",
           "color": [
            0.92,
            0.93,
            0.96,
            1
           ],
           "raycastTarget": false,
           "wrap": true,
           "richText": true
          }
         ]
        }
       ]
      }
     ]
    },
    {
     "name": "Refresh",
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
        -260,
        60
       ],
       "sizeDelta": [
        700,
        110
       ],
       "pivot": [
        0.5,
        0
       ]
      }
     ],
     "children": [
      {
       "name": "Caption",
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
          -190,
          0
         ],
         "sizeDelta": [
          300,
          100
         ]
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 34,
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
      },
      {
       "name": "Button",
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
          160,
          0
         ],
         "sizeDelta": [
          300,
          96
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
           "component": "UI_ItemSwitch",
           "method": "OnClickRebuild",
           "target": {
            "$ref": "UI_ItemSwitch"
           }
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
            0.5,
            0.5
           ],
           "anchorMax": [
            0.5,
            0.5
           ],
           "anchoredPosition": [
            -72,
            0
           ],
           "sizeDelta": [
            60,
            60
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
         "name": "Price",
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
            42,
            0
           ],
           "sizeDelta": [
            140,
            70
           ]
          },
          {
           "type": "Text",
           "text": "0",
           "fontSize": 40,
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
        },
        {
         "name": "Cover",
         "active": false,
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
            0.72
           ]
          }
         ]
        }
       ]
      },
      {
       "name": "Mask",
       "active": false,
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
          0.72
         ]
        }
       ]
      }
     ]
    },
    {
     "name": "Quit",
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
        360,
        60
       ],
       "sizeDelta": [
        420,
        96
       ],
       "pivot": [
        0.5,
        0
       ]
      },
      {
       "type": "Image",
       "color": [
        0.22,
        0.3,
        0.42,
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
         "component": "UI_ItemSwitch",
         "method": "OnClickOut",
         "target": {
          "$ref": "UI_ItemSwitch"
         }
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
         "anchorMin": [
          0.5,
          0.5
         ],
         "anchorMax": [
          0.5,
          0.5
         ],
         "anchoredPosition": [
          -80,
          0
         ],
         "sizeDelta": [
          220,
          90
         ]
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 34,
         "alignment": "MiddleRight",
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
         "textKey": "Label_WalkAway"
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
          0.5
         ],
         "anchorMax": [
          0.5,
          0.5
         ],
         "anchoredPosition": [
          70,
          0
         ],
         "sizeDelta": [
          60,
          60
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
          150,
          0
         ],
         "sizeDelta": [
          100,
          80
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
   "name": "UI_WeaponSelect",
   "active": false,
   "components": [
    {
     "type": "RectTransform",
     "stretch": true
    },
    {
     "type": "Canvas",
     "overrideSorting": true,
     "sortingOrder": 45
    },
    {
     "type": "CanvasRaycaster"
    },
    {
     "type": "UI_WeaponSelect",
     "m_bg": {
      "$ref": "UI_WeaponSelect/Bg"
     },
     "weaponUI_cur": {
      "$ref": "UI_WeaponSelect/Cards/Card0"
     },
     "weaponUI_a": {
      "$ref": "UI_WeaponSelect/Cards/Card1"
     },
     "weaponUI_b": {
      "$ref": "UI_WeaponSelect/Cards/Card2"
     },
     "weaponUI_c": {
      "$ref": "UI_WeaponSelect/Cards/Card3"
     },
     "refreshButtonText": {
      "$ref": "UI_WeaponSelect/Refresh/Button/Price",
      "$component": "Text"
     },
     "refreshTipsText": {
      "$ref": "UI_WeaponSelect/Refresh/Caption",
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
        0.62,
        0.6,
        0.68,
        1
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
        -36
       ],
       "sizeDelta": [
        1200,
        90
       ],
       "pivot": [
        0.5,
        1
       ]
      },
      {
       "type": "Text",
       "text": "",
       "fontSize": 64,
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
       "textKey": "weapon_reward"
      }
     ]
    },
    {
     "name": "Hint",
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
        1400,
        50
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
        0.8,
        0.82,
        0.88,
        1
       ],
       "raycastTarget": false
      },
      {
       "type": "LanguageTextAgent",
       "textKey": "Label_PickWeapon"
      }
     ]
    },
    {
     "name": "Cards",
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
        1900,
        740
       ]
      }
     ],
     "children": [
      {
       "name": "Card0",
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
          -690,
          10
         ],
         "sizeDelta": [
          400,
          720
         ]
        },
        {
         "type": "Image",
         "color": [
          0.55,
          0.6,
          0.7,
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
         "type": "UI_EventAgent",
         "m_receiver": {
          "$ref": "UI_WeaponSelect"
         },
         "information": "0"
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
           "anchoredPosition": [
            0,
            -40
           ],
           "sizeDelta": [
            260,
            260
           ],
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
         "name": "weaponName",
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
            -306
           ],
           "sizeDelta": [
            360,
            86
           ],
           "pivot": [
            0.5,
            1
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 34,
           "alignment": "MiddleCenter",
           "color": "#F2D27A",
           "raycastTarget": false,
           "wrap": true
          }
         ]
        },
        {
         "name": "weaponType",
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
            -392
           ],
           "sizeDelta": [
            360,
            34
           ],
           "pivot": [
            0.5,
            1
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 24,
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
           "anchoredPosition": [
            0,
            -430
           ],
           "sizeDelta": [
            360,
            44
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
              -70,
              0
             ],
             "sizeDelta": [
              40,
              40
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
           "name": "weaponValue",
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
              20,
              0
             ],
             "sizeDelta": [
              120,
              44
             ]
            },
            {
             "type": "Text",
             "text": "0",
             "fontSize": 34,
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
         "name": "weaponDesc",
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
            18
           ],
           "sizeDelta": [
            366,
            222
           ],
           "pivot": [
            0.5,
            0
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 21,
           "alignment": "UpperCenter",
           "color": [
            0.86,
            0.88,
            0.92,
            1
           ],
           "raycastTarget": false,
           "wrap": true
          }
         ]
        },
        {
         "name": "Badge",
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
            -8
           ],
           "sizeDelta": [
            220,
            44
           ],
           "pivot": [
            0.5,
            0.5
           ]
          },
          {
           "type": "Image",
           "color": [
            0.42,
            0.3,
            0.12,
            1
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
             "fontSize": 26,
             "alignment": "MiddleCenter",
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
             "textKey": "Label_InHand"
            }
           ]
          }
         ]
        }
       ]
      },
      {
       "name": "Card1",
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
          -230,
          10
         ],
         "sizeDelta": [
          400,
          720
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
         ]
        },
        {
         "type": "UI_EventAgent",
         "m_receiver": {
          "$ref": "UI_WeaponSelect"
         },
         "information": "1"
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
           "anchoredPosition": [
            0,
            -40
           ],
           "sizeDelta": [
            260,
            260
           ],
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
         "name": "weaponName",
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
            -306
           ],
           "sizeDelta": [
            360,
            86
           ],
           "pivot": [
            0.5,
            1
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 34,
           "alignment": "MiddleCenter",
           "color": "#F2D27A",
           "raycastTarget": false,
           "wrap": true
          }
         ]
        },
        {
         "name": "weaponType",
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
            -392
           ],
           "sizeDelta": [
            360,
            34
           ],
           "pivot": [
            0.5,
            1
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 24,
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
           "anchoredPosition": [
            0,
            -430
           ],
           "sizeDelta": [
            360,
            44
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
              -70,
              0
             ],
             "sizeDelta": [
              40,
              40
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
           "name": "weaponValue",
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
              20,
              0
             ],
             "sizeDelta": [
              120,
              44
             ]
            },
            {
             "type": "Text",
             "text": "0",
             "fontSize": 34,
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
         "name": "weaponDesc",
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
            18
           ],
           "sizeDelta": [
            366,
            222
           ],
           "pivot": [
            0.5,
            0
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 21,
           "alignment": "UpperCenter",
           "color": [
            0.86,
            0.88,
            0.92,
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
       "name": "Card2",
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
          230,
          10
         ],
         "sizeDelta": [
          400,
          720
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
         ]
        },
        {
         "type": "UI_EventAgent",
         "m_receiver": {
          "$ref": "UI_WeaponSelect"
         },
         "information": "2"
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
           "anchoredPosition": [
            0,
            -40
           ],
           "sizeDelta": [
            260,
            260
           ],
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
         "name": "weaponName",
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
            -306
           ],
           "sizeDelta": [
            360,
            86
           ],
           "pivot": [
            0.5,
            1
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 34,
           "alignment": "MiddleCenter",
           "color": "#F2D27A",
           "raycastTarget": false,
           "wrap": true
          }
         ]
        },
        {
         "name": "weaponType",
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
            -392
           ],
           "sizeDelta": [
            360,
            34
           ],
           "pivot": [
            0.5,
            1
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 24,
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
           "anchoredPosition": [
            0,
            -430
           ],
           "sizeDelta": [
            360,
            44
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
              -70,
              0
             ],
             "sizeDelta": [
              40,
              40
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
           "name": "weaponValue",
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
              20,
              0
             ],
             "sizeDelta": [
              120,
              44
             ]
            },
            {
             "type": "Text",
             "text": "0",
             "fontSize": 34,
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
         "name": "weaponDesc",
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
            18
           ],
           "sizeDelta": [
            366,
            222
           ],
           "pivot": [
            0.5,
            0
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 21,
           "alignment": "UpperCenter",
           "color": [
            0.86,
            0.88,
            0.92,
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
       "name": "Card3",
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
          690,
          10
         ],
         "sizeDelta": [
          400,
          720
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
         ]
        },
        {
         "type": "UI_EventAgent",
         "m_receiver": {
          "$ref": "UI_WeaponSelect"
         },
         "information": "3"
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
           "anchoredPosition": [
            0,
            -40
           ],
           "sizeDelta": [
            260,
            260
           ],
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
         "name": "weaponName",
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
            -306
           ],
           "sizeDelta": [
            360,
            86
           ],
           "pivot": [
            0.5,
            1
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 34,
           "alignment": "MiddleCenter",
           "color": "#F2D27A",
           "raycastTarget": false,
           "wrap": true
          }
         ]
        },
        {
         "name": "weaponType",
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
            -392
           ],
           "sizeDelta": [
            360,
            34
           ],
           "pivot": [
            0.5,
            1
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 24,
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
           "anchoredPosition": [
            0,
            -430
           ],
           "sizeDelta": [
            360,
            44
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
              -70,
              0
             ],
             "sizeDelta": [
              40,
              40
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
           "name": "weaponValue",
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
              20,
              0
             ],
             "sizeDelta": [
              120,
              44
             ]
            },
            {
             "type": "Text",
             "text": "0",
             "fontSize": 34,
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
         "name": "weaponDesc",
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
            18
           ],
           "sizeDelta": [
            366,
            222
           ],
           "pivot": [
            0.5,
            0
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 21,
           "alignment": "UpperCenter",
           "color": [
            0.86,
            0.88,
            0.92,
            1
           ],
           "raycastTarget": false,
           "wrap": true
          }
         ]
        }
       ]
      }
     ]
    },
    {
     "name": "Refresh",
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
        60
       ],
       "sizeDelta": [
        760,
        110
       ],
       "pivot": [
        0.5,
        0
       ]
      }
     ],
     "children": [
      {
       "name": "Caption",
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
          -210,
          0
         ],
         "sizeDelta": [
          340,
          100
         ]
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 34,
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
      },
      {
       "name": "Button",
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
          140,
          0
         ],
         "sizeDelta": [
          300,
          96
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
           "component": "UI_WeaponSelect",
           "method": "RefreashPage",
           "target": {
            "$ref": "UI_WeaponSelect"
           }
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
            0.5,
            0.5
           ],
           "anchorMax": [
            0.5,
            0.5
           ],
           "anchoredPosition": [
            -72,
            0
           ],
           "sizeDelta": [
            60,
            60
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
         "name": "Price",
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
            42,
            0
           ],
           "sizeDelta": [
            140,
            70
           ]
          },
          {
           "type": "Text",
           "text": "0",
           "fontSize": 40,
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
       "name": "Mask",
       "active": false,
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
          0.72
         ]
        }
       ]
      }
     ]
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
