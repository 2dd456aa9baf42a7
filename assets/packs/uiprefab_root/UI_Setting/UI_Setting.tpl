{
 "name": "UI_Setting",
 "active": false,
 "components": [
  {
   "type": "Canvas",
   "sortingOrder": 80
  },
  {
   "type": "CanvasRaycaster"
  },
  {
   "type": "UI_Setting",
   "escapeCloses": true,
   "m_bg": {
    "$ref": "Bg"
   },
   "resolutionText": {
    "$ref": "Popup/GraphicPage/Resolution"
   },
   "aaText": {
    "$ref": "Popup/GraphicPage/AntiAliasing"
   },
   "bloomText": {
    "$ref": "Popup/GraphicPage/Bloom"
   },
   "dofText": {
    "$ref": "Popup/GraphicPage/Dof"
   },
   "selectImage": {
    "$ref": "Popup/GraphicPage/Samples/Selected"
   },
   "unSelectImage": {
    "$ref": "Popup/GraphicPage/Samples/Unselected"
   },
   "bgmSlider": {
    "$ref": "Popup/VoicePage/Music/Slider"
   },
   "effectSlider": {
    "$ref": "Popup/VoicePage/Effects/Slider"
   },
   "bgmText": {
    "$ref": "Popup/VoicePage/Music/Value"
   },
   "effectText": {
    "$ref": "Popup/VoicePage/Effects/Value"
   },
   "buttonSettingRoot": {
    "$ref": "Popup/ButtonSetting/Rows"
   },
   "buttonSettingItemTemp": {
    "name": "Row",
    "components": [
     {
      "type": "RectTransform",
      "sizeDelta": [
       1060,
       50
      ]
     },
     {
      "type": "Image",
      "color": [
       0.11,
       0.12,
       0.18,
       1
      ],
      "raycastTarget": false
     }
    ],
    "children": [
     {
      "name": "text_title",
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
        "anchoredPosition": [
         18,
         0
        ],
        "sizeDelta": [
         420,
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
       }
      ]
     },
     {
      "name": "text_button",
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
        "anchoredPosition": [
         460,
         0
        ],
        "sizeDelta": [
         260,
         0
        ]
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
        "raycastTarget": false,
        "wrap": false
       }
      ]
     },
     {
      "name": "Button",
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
        "pivot": [
         1,
         0.5
        ],
        "anchoredPosition": [
         -10,
         0
        ],
        "sizeDelta": [
         260,
         42
        ]
       },
       {
        "type": "Image",
        "color": [
         0.24,
         0.27,
         0.38,
         1
        ]
       },
       {
        "type": "Button"
       }
      ],
      "children": [
       {
        "name": "text_state",
        "components": [
         {
          "type": "RectTransform",
          "stretch": true
         },
         {
          "type": "Text",
          "text": "",
          "fontSize": 24,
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
   "name": "Popup",
   "components": [
    {
     "type": "RectTransform",
     "sizeDelta": [
      1500,
      900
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
     "name": "MenuBand",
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
        8,
        8
       ],
       "offsetMax": [
        320,
        -8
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
        120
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
        -18
       ],
       "sizeDelta": [
        800,
        100
       ]
      },
      {
       "type": "Text",
       "text": "",
       "fontSize": 56,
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
       "textKey": "Label_Settings"
      }
     ]
    },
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
        170,
        -200
       ],
       "sizeDelta": [
        290,
        100
       ]
      },
      {
       "type": "Image",
       "color": [
        0.83,
        0.58,
        0.22,
        1
       ],
       "raycastTarget": false
      }
     ]
    },
    {
     "name": "Menu_Stage",
     "components": [
      {
       "type": "RectTransform",
       "stretch": true
      }
     ],
     "children": [
      {
       "name": "1",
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
          0.5
         ],
         "anchoredPosition": [
          170,
          -200
         ],
         "sizeDelta": [
          270,
          96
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
         "type": "UI_EventAgent",
         "m_receiver": {
          "$ref": "."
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
           "fontSize": 36,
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
           "textKey": "Label_Graphics"
          }
         ]
        }
       ]
      },
      {
       "name": "2",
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
          0.5
         ],
         "anchoredPosition": [
          170,
          -310
         ],
         "sizeDelta": [
          270,
          96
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
         "type": "UI_EventAgent",
         "m_receiver": {
          "$ref": "."
         },
         "information": "1"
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
           "textKey": "Label_Sound"
          }
         ]
        }
       ]
      },
      {
       "name": "3",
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
          0.5
         ],
         "anchoredPosition": [
          170,
          -420
         ],
         "sizeDelta": [
          270,
          96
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
         "type": "UI_EventAgent",
         "m_receiver": {
          "$ref": "."
         },
         "information": "2"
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
           "textKey": "Label_System"
          }
         ]
        }
       ]
      },
      {
       "name": "4",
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
          0.5
         ],
         "anchoredPosition": [
          170,
          -530
         ],
         "sizeDelta": [
          270,
          96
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
         "type": "UI_EventAgent",
         "m_receiver": {
          "$ref": "."
         },
         "information": "3"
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
           "textKey": "Label_KeyBindings"
          }
         ]
        }
       ]
      },
      {
       "name": "5",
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
          0.5
         ],
         "anchoredPosition": [
          170,
          -640
         ],
         "sizeDelta": [
          270,
          96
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
         "type": "UI_EventAgent",
         "m_receiver": {
          "$ref": "."
         },
         "information": "4"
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
           "textKey": "Label_Language"
          }
         ]
        }
       ]
      },
      {
       "name": "6",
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
          0.5
         ],
         "anchoredPosition": [
          170,
          -750
         ],
         "sizeDelta": [
          270,
          96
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
         "type": "UI_EventAgent",
         "m_receiver": {
          "$ref": "."
         },
         "information": "5"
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
           "textKey": "Label_Tutorial"
          }
         ]
        }
       ]
      }
     ]
    },
    {
     "name": "GraphicPage",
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
        340,
        40
       ],
       "offsetMax": [
        -40,
        -150
       ]
      }
     ],
     "children": [
      {
       "name": "Resolution",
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
          40,
          -20
         ],
         "sizeDelta": [
          -80,
          96
         ]
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 38,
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
         "textKey": "Label_Resolution"
        }
       ],
       "children": [
        {
         "name": "SelectGroup",
         "components": [
          {
           "type": "RectTransform",
           "stretch": true
          }
         ],
         "children": [
          {
           "name": "Part0",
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
              380,
              0
             ],
             "sizeDelta": [
              200,
              76
             ]
            },
            {
             "type": "Image",
             "color": [
              0.2,
              0.22,
              0.3,
              1
             ]
            },
            {
             "type": "Button",
             "onClick": [
              {
               "component": "UI_Setting",
               "method": "SetGraphicItem",
               "argument": "0+2"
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
               "textKey": "Label_High"
              }
             ]
            }
           ]
          },
          {
           "name": "Part1",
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
              600,
              0
             ],
             "sizeDelta": [
              200,
              76
             ]
            },
            {
             "type": "Image",
             "color": [
              0.2,
              0.22,
              0.3,
              1
             ]
            },
            {
             "type": "Button",
             "onClick": [
              {
               "component": "UI_Setting",
               "method": "SetGraphicItem",
               "argument": "0+1"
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
               "textKey": "Label_Medium"
              }
             ]
            }
           ]
          },
          {
           "name": "Part2",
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
              820,
              0
             ],
             "sizeDelta": [
              200,
              76
             ]
            },
            {
             "type": "Image",
             "color": [
              0.2,
              0.22,
              0.3,
              1
             ]
            },
            {
             "type": "Button",
             "onClick": [
              {
               "component": "UI_Setting",
               "method": "SetGraphicItem",
               "argument": "0+0"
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
               "textKey": "Label_Low"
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
       "name": "AntiAliasing",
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
          40,
          -140
         ],
         "sizeDelta": [
          -80,
          96
         ]
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 38,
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
         "textKey": "Label_AntiAliasing"
        }
       ],
       "children": [
        {
         "name": "SelectGroup",
         "components": [
          {
           "type": "RectTransform",
           "stretch": true
          }
         ],
         "children": [
          {
           "name": "Part0",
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
              380,
              0
             ],
             "sizeDelta": [
              200,
              76
             ]
            },
            {
             "type": "Image",
             "color": [
              0.2,
              0.22,
              0.3,
              1
             ]
            },
            {
             "type": "Button",
             "onClick": [
              {
               "component": "UI_Setting",
               "method": "SetGraphicItem",
               "argument": "1+2"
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
               "textKey": "Label_High"
              }
             ]
            }
           ]
          },
          {
           "name": "Part1",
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
              600,
              0
             ],
             "sizeDelta": [
              200,
              76
             ]
            },
            {
             "type": "Image",
             "color": [
              0.2,
              0.22,
              0.3,
              1
             ]
            },
            {
             "type": "Button",
             "onClick": [
              {
               "component": "UI_Setting",
               "method": "SetGraphicItem",
               "argument": "1+1"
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
               "textKey": "Label_Medium"
              }
             ]
            }
           ]
          },
          {
           "name": "Part2",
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
              820,
              0
             ],
             "sizeDelta": [
              200,
              76
             ]
            },
            {
             "type": "Image",
             "color": [
              0.2,
              0.22,
              0.3,
              1
             ]
            },
            {
             "type": "Button",
             "onClick": [
              {
               "component": "UI_Setting",
               "method": "SetGraphicItem",
               "argument": "1+0"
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
               "textKey": "Label_Low"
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
       "name": "Bloom",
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
          40,
          -260
         ],
         "sizeDelta": [
          -80,
          96
         ]
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 38,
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
         "textKey": "Label_Bloom"
        }
       ],
       "children": [
        {
         "name": "SelectGroup",
         "components": [
          {
           "type": "RectTransform",
           "stretch": true
          }
         ],
         "children": [
          {
           "name": "Part0",
           "active": false,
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
              380,
              0
             ],
             "sizeDelta": [
              200,
              76
             ]
            },
            {
             "type": "Image",
             "color": [
              0.2,
              0.22,
              0.3,
              1
             ]
            },
            {
             "type": "Button",
             "onClick": [
              {
               "component": "UI_Setting",
               "method": "SetGraphicItem",
               "argument": "2+2"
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
               "textKey": "Label_High"
              }
             ]
            }
           ]
          },
          {
           "name": "Part1",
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
              380,
              0
             ],
             "sizeDelta": [
              200,
              76
             ]
            },
            {
             "type": "Image",
             "color": [
              0.2,
              0.22,
              0.3,
              1
             ]
            },
            {
             "type": "Button",
             "onClick": [
              {
               "component": "UI_Setting",
               "method": "SetGraphicItem",
               "argument": "2+1"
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
               "textKey": "Label_On"
              }
             ]
            }
           ]
          },
          {
           "name": "Part2",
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
              600,
              0
             ],
             "sizeDelta": [
              200,
              76
             ]
            },
            {
             "type": "Image",
             "color": [
              0.2,
              0.22,
              0.3,
              1
             ]
            },
            {
             "type": "Button",
             "onClick": [
              {
               "component": "UI_Setting",
               "method": "SetGraphicItem",
               "argument": "2+0"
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
               "textKey": "Label_Off"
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
       "name": "Dof",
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
          40,
          -380
         ],
         "sizeDelta": [
          -80,
          96
         ]
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 38,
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
         "textKey": "Label_Dof"
        }
       ],
       "children": [
        {
         "name": "SelectGroup",
         "components": [
          {
           "type": "RectTransform",
           "stretch": true
          }
         ],
         "children": [
          {
           "name": "Part0",
           "active": false,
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
              380,
              0
             ],
             "sizeDelta": [
              200,
              76
             ]
            },
            {
             "type": "Image",
             "color": [
              0.2,
              0.22,
              0.3,
              1
             ]
            },
            {
             "type": "Button",
             "onClick": [
              {
               "component": "UI_Setting",
               "method": "SetGraphicItem",
               "argument": "3+2"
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
               "textKey": "Label_High"
              }
             ]
            }
           ]
          },
          {
           "name": "Part1",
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
              380,
              0
             ],
             "sizeDelta": [
              200,
              76
             ]
            },
            {
             "type": "Image",
             "color": [
              0.2,
              0.22,
              0.3,
              1
             ]
            },
            {
             "type": "Button",
             "onClick": [
              {
               "component": "UI_Setting",
               "method": "SetGraphicItem",
               "argument": "3+1"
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
               "textKey": "Label_On"
              }
             ]
            }
           ]
          },
          {
           "name": "Part2",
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
              600,
              0
             ],
             "sizeDelta": [
              200,
              76
             ]
            },
            {
             "type": "Image",
             "color": [
              0.2,
              0.22,
              0.3,
              1
             ]
            },
            {
             "type": "Button",
             "onClick": [
              {
               "component": "UI_Setting",
               "method": "SetGraphicItem",
               "argument": "3+0"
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
               "textKey": "Label_Off"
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
       "name": "Samples",
       "components": [
        {
         "type": "RectTransform",
         "sizeDelta": [
          10,
          10
         ]
        }
       ],
       "children": [
        {
         "name": "Selected",
         "components": [
          {
           "type": "RectTransform",
           "sizeDelta": [
            10,
            10
           ]
          },
          {
           "type": "Image",
           "color": [
            0.86,
            0.62,
            0.22,
            1
           ]
          }
         ]
        },
        {
         "name": "Unselected",
         "components": [
          {
           "type": "RectTransform",
           "sizeDelta": [
            10,
            10
           ]
          },
          {
           "type": "Image",
           "color": [
            0.2,
            0.22,
            0.3,
            1
           ]
          }
         ]
        }
       ],
       "active": false
      }
     ]
    },
    {
     "name": "VoicePage",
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
        340,
        40
       ],
       "offsetMax": [
        -40,
        -150
       ]
      }
     ],
     "children": [
      {
       "name": "Music",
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
          40,
          -40
         ],
         "sizeDelta": [
          -80,
          110
         ]
        }
       ],
       "children": [
        {
         "name": "Title",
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
           "sizeDelta": [
            380,
            0
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 38,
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
           "textKey": "Label_Music"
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
           "pivot": [
            0,
            0.5
           ],
           "anchoredPosition": [
            380,
            0
           ],
           "sizeDelta": [
            480,
            36
           ]
          },
          {
           "type": "Image",
           "color": [
            0.18,
            0.2,
            0.28,
            1
           ]
          },
          {
           "type": "Slider",
           "minValue": 0,
           "maxValue": 1,
           "value": 1,
           "fillRect": {
            "$ref": "Popup/VoicePage/Music/Slider/Fill"
           },
           "handleRect": {
            "$ref": "Popup/VoicePage/Music/Slider/Handle"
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
              0.62,
              0.22,
              1
             ],
             "raycastTarget": false
            }
           ]
          },
          {
           "name": "Handle",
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
             "sizeDelta": [
              52,
              52
             ]
            },
            {
             "type": "Image",
             "color": [
              0.96,
              0.9,
              0.75,
              1
             ],
             "raycastTarget": false,
             "sprite": "UI/Hud/Circle"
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
            890,
            0
           ],
           "sizeDelta": [
            150,
            80
           ]
          },
          {
           "type": "Text",
           "text": "100%",
           "fontSize": 38,
           "alignment": "MiddleLeft",
           "color": [
            0.95,
            0.85,
            0.55,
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
       "name": "Effects",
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
          40,
          -190
         ],
         "sizeDelta": [
          -80,
          110
         ]
        }
       ],
       "children": [
        {
         "name": "Title",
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
           "sizeDelta": [
            380,
            0
           ]
          },
          {
           "type": "Text",
           "text": "",
           "fontSize": 38,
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
           "textKey": "Label_SoundEffects"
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
           "pivot": [
            0,
            0.5
           ],
           "anchoredPosition": [
            380,
            0
           ],
           "sizeDelta": [
            480,
            36
           ]
          },
          {
           "type": "Image",
           "color": [
            0.18,
            0.2,
            0.28,
            1
           ]
          },
          {
           "type": "Slider",
           "minValue": 0,
           "maxValue": 1,
           "value": 1,
           "fillRect": {
            "$ref": "Popup/VoicePage/Effects/Slider/Fill"
           },
           "handleRect": {
            "$ref": "Popup/VoicePage/Effects/Slider/Handle"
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
              0.62,
              0.22,
              1
             ],
             "raycastTarget": false
            }
           ]
          },
          {
           "name": "Handle",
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
             "sizeDelta": [
              52,
              52
             ]
            },
            {
             "type": "Image",
             "color": [
              0.96,
              0.9,
              0.75,
              1
             ],
             "raycastTarget": false,
             "sprite": "UI/Hud/Circle"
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
            890,
            0
           ],
           "sizeDelta": [
            150,
            80
           ]
          },
          {
           "type": "Text",
           "text": "100%",
           "fontSize": 38,
           "alignment": "MiddleLeft",
           "color": [
            0.95,
            0.85,
            0.55,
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
     "name": "System",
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
        340,
        40
       ],
       "offsetMax": [
        -40,
        -150
       ]
      }
     ],
     "children": [
      {
       "name": "Hint",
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
          -60
         ],
         "sizeDelta": [
          -80,
          80
         ]
        },
        {
         "type": "Text",
         "text": "",
         "fontSize": 34,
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
         "textKey": "Label_QuitHint"
        }
       ]
      },
      {
       "name": "QuitButton",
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
         "pivot": [
          0.5,
          0.5
         ],
         "anchoredPosition": [
          0,
          -40
         ],
         "sizeDelta": [
          440,
          110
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
           "component": "UI_Setting",
           "method": "QuitGame"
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
           "fontSize": 40,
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
           "textKey": "Label_QuitGame"
          }
         ]
        }
       ]
      }
     ]
    },
    {
     "name": "ButtonSetting",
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
        340,
        40
       ],
       "offsetMax": [
        -40,
        -150
       ]
      }
     ],
     "children": [
      {
       "name": "Rows",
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
          20,
          0
         ],
         "offsetMax": [
          0,
          -10
         ]
        },
        {
         "type": "LayoutGroup",
         "direction": "vertical",
         "spacing": 3
        }
       ]
      }
     ]
    },
    {
     "name": "Language",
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
        340,
        40
       ],
       "offsetMax": [
        -40,
        -150
       ]
      }
     ],
     "children": [
      {
       "name": "ButtonGroup",
       "components": [
        {
         "type": "RectTransform",
         "anchoredPosition": [
          0,
          40
         ],
         "sizeDelta": [
          1000,
          140
         ]
        }
       ],
       "children": [
        {
         "name": "Button_LanguageChinese",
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
           "pivot": [
            0.5,
            0.5
           ],
           "anchoredPosition": [
            -330,
            0
           ],
           "sizeDelta": [
            300,
            120
           ]
          },
          {
           "type": "Image",
           "color": [
            0.12,
            0.13,
            0.2,
            1
           ]
          },
          {
           "type": "Button",
           "onClick": [
            {
             "component": "UI_Setting",
             "method": "ChangeLanguageToChinese"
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
             "fontSize": 40,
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
             "textKey": "Label_Chinese"
            }
           ]
          }
         ]
        },
        {
         "name": "Button_LanguageEnglish",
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
           "pivot": [
            0.5,
            0.5
           ],
           "anchoredPosition": [
            0,
            0
           ],
           "sizeDelta": [
            300,
            120
           ]
          },
          {
           "type": "Image",
           "color": [
            0.12,
            0.13,
            0.2,
            1
           ]
          },
          {
           "type": "Button",
           "onClick": [
            {
             "component": "UI_Setting",
             "method": "ChangeLanguageToEnglish"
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
             "fontSize": 40,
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
             "textKey": "Label_English"
            }
           ]
          }
         ]
        },
        {
         "name": "Button_LanguageRussian",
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
           "pivot": [
            0.5,
            0.5
           ],
           "anchoredPosition": [
            330,
            0
           ],
           "sizeDelta": [
            300,
            120
           ]
          },
          {
           "type": "Image",
           "color": [
            0.12,
            0.13,
            0.2,
            1
           ]
          },
          {
           "type": "Button",
           "onClick": [
            {
             "component": "UI_Setting",
             "method": "ChangeLanguageToJapanese"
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
             "fontSize": 40,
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
             "textKey": "Label_Russian"
            }
           ]
          }
         ],
         "active": false
        },
        {
         "name": "Button_LanguageJapanese",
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
           "pivot": [
            0.5,
            0.5
           ],
           "anchoredPosition": [
            330,
            0
           ],
           "sizeDelta": [
            300,
            120
           ]
          },
          {
           "type": "Image",
           "color": [
            0.12,
            0.13,
            0.2,
            1
           ]
          },
          {
           "type": "Button",
           "onClick": [
            {
             "component": "UI_Setting",
             "method": "ChangeLanguageToJapanese"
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
             "fontSize": 40,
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
             "textKey": "Label_Russian"
            }
           ]
          }
         ]
        }
       ]
      },
      {
       "name": "Check",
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
         "sizeDelta": [
          44,
          44
         ]
        },
        {
         "type": "Image",
         "color": [
          0.95,
          0.8,
          0.35,
          1
         ],
         "raycastTarget": false,
         "sprite": "UI/Hud/Circle"
        }
       ]
      }
     ]
    },
    {
     "name": "Tutorial",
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
        340,
        40
       ],
       "offsetMax": [
        -40,
        -150
       ]
      }
     ],
     "children": [
      {
       "name": "Scroll View",
       "components": [
        {
         "type": "RectTransform",
         "stretch": true
        }
       ],
       "children": [
        {
         "name": "Viewport",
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
            40,
            110
           ],
           "offsetMax": [
            -40,
            0
           ]
          }
         ],
         "children": [
          {
           "name": "Content",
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
              4240,
              560
             ]
            }
           ],
           "children": [
            {
             "name": "Page1",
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
                1060,
                560
               ]
              }
             ],
             "children": [
              {
               "name": "Band",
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
                 "sizeDelta": [
                  0,
                  90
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
                 "sizeDelta": [
                  0,
                  90
                 ]
                },
                {
                 "type": "Text",
                 "text": "",
                 "fontSize": 42,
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
                 "textKey": "Tutorial_1_Title"
                }
               ]
              },
              {
               "name": "Body",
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
                  40,
                  20
                 ],
                 "offsetMax": [
                  -40,
                  -120
                 ]
                },
                {
                 "type": "Text",
                 "text": "",
                 "fontSize": 34,
                 "alignment": "UpperLeft",
                 "color": [
                  0.9,
                  0.92,
                  0.96,
                  1
                 ],
                 "raycastTarget": false,
                 "wrap": true
                },
                {
                 "type": "LanguageTextAgent",
                 "textKey": "Tutorial_1_Body"
                }
               ]
              }
             ]
            },
            {
             "name": "Page2",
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
                1060,
                0
               ],
               "sizeDelta": [
                1060,
                560
               ]
              }
             ],
             "children": [
              {
               "name": "Band",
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
                 "sizeDelta": [
                  0,
                  90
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
                 "sizeDelta": [
                  0,
                  90
                 ]
                },
                {
                 "type": "Text",
                 "text": "",
                 "fontSize": 42,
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
                 "textKey": "Tutorial_2_Title"
                }
               ]
              },
              {
               "name": "Body",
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
                  40,
                  20
                 ],
                 "offsetMax": [
                  -40,
                  -120
                 ]
                },
                {
                 "type": "Text",
                 "text": "",
                 "fontSize": 34,
                 "alignment": "UpperLeft",
                 "color": [
                  0.9,
                  0.92,
                  0.96,
                  1
                 ],
                 "raycastTarget": false,
                 "wrap": true
                },
                {
                 "type": "LanguageTextAgent",
                 "textKey": "Tutorial_2_Body"
                }
               ]
              }
             ]
            },
            {
             "name": "Page3",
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
                2120,
                0
               ],
               "sizeDelta": [
                1060,
                560
               ]
              }
             ],
             "children": [
              {
               "name": "Band",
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
                 "sizeDelta": [
                  0,
                  90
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
                 "sizeDelta": [
                  0,
                  90
                 ]
                },
                {
                 "type": "Text",
                 "text": "",
                 "fontSize": 42,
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
                 "textKey": "Tutorial_3_Title"
                }
               ]
              },
              {
               "name": "Body",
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
                  40,
                  20
                 ],
                 "offsetMax": [
                  -40,
                  -120
                 ]
                },
                {
                 "type": "Text",
                 "text": "",
                 "fontSize": 34,
                 "alignment": "UpperLeft",
                 "color": [
                  0.9,
                  0.92,
                  0.96,
                  1
                 ],
                 "raycastTarget": false,
                 "wrap": true
                },
                {
                 "type": "LanguageTextAgent",
                 "textKey": "Tutorial_3_Body"
                }
               ]
              }
             ]
            },
            {
             "name": "Page4",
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
                3180,
                0
               ],
               "sizeDelta": [
                1060,
                560
               ]
              }
             ],
             "children": [
              {
               "name": "Band",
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
                 "sizeDelta": [
                  0,
                  90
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
                 "sizeDelta": [
                  0,
                  90
                 ]
                },
                {
                 "type": "Text",
                 "text": "",
                 "fontSize": 42,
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
                 "textKey": "Tutorial_4_Title"
                }
               ]
              },
              {
               "name": "Body",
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
                  40,
                  20
                 ],
                 "offsetMax": [
                  -40,
                  -120
                 ]
                },
                {
                 "type": "Text",
                 "text": "",
                 "fontSize": 34,
                 "alignment": "UpperLeft",
                 "color": [
                  0.9,
                  0.92,
                  0.96,
                  1
                 ],
                 "raycastTarget": false,
                 "wrap": true
                },
                {
                 "type": "LanguageTextAgent",
                 "textKey": "Tutorial_4_Body"
                }
               ]
              }
             ]
            },
            {
             "name": "Page5",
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
                4240,
                0
               ],
               "sizeDelta": [
                1060,
                560
               ]
              }
             ],
             "children": [
              {
               "name": "Band",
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
                 "sizeDelta": [
                  0,
                  90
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
                 "sizeDelta": [
                  0,
                  90
                 ]
                },
                {
                 "type": "Text",
                 "text": "",
                 "fontSize": 42,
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
                 "textKey": "Tutorial_5_Title"
                }
               ]
              },
              {
               "name": "Body",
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
                  40,
                  20
                 ],
                 "offsetMax": [
                  -40,
                  -120
                 ]
                },
                {
                 "type": "Text",
                 "text": "",
                 "fontSize": 34,
                 "alignment": "UpperLeft",
                 "color": [
                  0.9,
                  0.92,
                  0.96,
                  1
                 ],
                 "raycastTarget": false,
                 "wrap": true
                },
                {
                 "type": "LanguageTextAgent",
                 "textKey": "Tutorial_5_Body"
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
         "name": "PageTips",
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
           "pivot": [
            0.5,
            0
           ],
           "anchoredPosition": [
            0,
            20
           ],
           "sizeDelta": [
            200,
            70
           ]
          },
          {
           "type": "Text",
           "text": "1/5",
           "fontSize": 34,
           "alignment": "MiddleCenter",
           "color": [
            0.95,
            0.85,
            0.55,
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
       "name": "Previous",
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
         "anchoredPosition": [
          60,
          20
         ],
         "sizeDelta": [
          240,
          76
         ]
        },
        {
         "type": "Image",
         "color": [
          0.12,
          0.13,
          0.2,
          1
         ]
        },
        {
         "type": "Button",
         "onClick": [
          {
           "component": "UI_Setting",
           "method": "ToPreviewTutorial"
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
           "textKey": "Label_Previous"
          }
         ]
        }
       ]
      },
      {
       "name": "Next",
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
          -60,
          20
         ],
         "sizeDelta": [
          240,
          76
         ]
        },
        {
         "type": "Image",
         "color": [
          0.12,
          0.13,
          0.2,
          1
         ]
        },
        {
         "type": "Button",
         "onClick": [
          {
           "component": "UI_Setting",
           "method": "ToNextTutorial"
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
           "textKey": "Label_Next"
          }
         ]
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
        -30
       ],
       "sizeDelta": [
        100,
        100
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
         "component": "UI_Setting",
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
         "fontSize": 56,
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
