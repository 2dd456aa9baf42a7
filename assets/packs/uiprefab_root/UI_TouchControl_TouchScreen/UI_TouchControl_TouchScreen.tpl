{
 "name": "UI_TouchControl_TouchScreen",
 "active": false,
 "components": [
  {
   "type": "RectTransform",
   "stretch": true
  },
  {
   "type": "UI_TouchControl",
   "maxKnobDistance": 90,
   "hpAgentiaCountText": {
    "$ref": "Potion/Count",
    "$component": "Text"
   },
   "hpaMaskImage": {
    "$ref": "Potion/Mask",
    "$component": "Image"
   },
   "m_goldCoin": {
    "$ref": "Gold/Value",
    "$component": "Text"
   },
   "m_SoulStone": {
    "$ref": "SoulStone/Value",
    "$component": "Text"
   },
   "m_Jade": {
    "$ref": "Jade/Value",
    "$component": "Text"
   },
   "joystickBase": {
    "$ref": "JoystickArea/Base",
    "$component": "RectTransform"
   },
   "joystickKnob": {
    "$ref": "JoystickArea/Base/Knob",
    "$component": "RectTransform"
   }
  }
 ],
 "children": [
  {
   "name": "Jade",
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
      -104
     ],
     "sizeDelta": [
      190,
      54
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
       "pivot": [
        0,
        0.5
       ],
       "anchoredPosition": [
        0,
        0
       ],
       "sizeDelta": [
        48,
        48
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
       "sprite": "UI/Hud/Jade",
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
        0
       ],
       "anchorMax": [
        1,
        1
       ],
       "offsetMin": [
        58,
        0
       ],
       "offsetMax": [
        0,
        0
       ]
      },
      {
       "type": "Text",
       "text": "0",
       "fontSize": 34,
       "alignment": "MiddleLeft",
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
       "outlineWidth": 2,
       "raycastTarget": false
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
      -250,
      -104
     ],
     "sizeDelta": [
      190,
      54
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
       "pivot": [
        0,
        0.5
       ],
       "anchoredPosition": [
        0,
        0
       ],
       "sizeDelta": [
        48,
        48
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
       "sprite": "UI/Hud/SoulStone",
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
        0
       ],
       "anchorMax": [
        1,
        1
       ],
       "offsetMin": [
        58,
        0
       ],
       "offsetMax": [
        0,
        0
       ]
      },
      {
       "type": "Text",
       "text": "0",
       "fontSize": 34,
       "alignment": "MiddleLeft",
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
       "outlineWidth": 2,
       "raycastTarget": false
      }
     ]
    }
   ]
  },
  {
   "name": "Gold",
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
      -460,
      -104
     ],
     "sizeDelta": [
      190,
      54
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
       "pivot": [
        0,
        0.5
       ],
       "anchoredPosition": [
        0,
        0
       ],
       "sizeDelta": [
        48,
        48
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
        0,
        0
       ],
       "anchorMax": [
        1,
        1
       ],
       "offsetMin": [
        58,
        0
       ],
       "offsetMax": [
        0,
        0
       ]
      },
      {
       "type": "Text",
       "text": "0",
       "fontSize": 34,
       "alignment": "MiddleLeft",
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
       "outlineWidth": 2,
       "raycastTarget": false
      }
     ]
    }
   ]
  },
  {
   "name": "JoystickArea",
   "components": [
    {
     "type": "RectTransform",
     "anchorMin": [
      0,
      0
     ],
     "anchorMax": [
      0.45,
      0.62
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
      0
     ],
     "raycastTarget": true
    },
    {
     "type": "UI_EventAgent",
     "m_receiver": {
      "$ref": ".",
      "$component": "UI_TouchControl"
     },
     "information": "0"
    }
   ],
   "children": [
    {
     "name": "Base",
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
        0.5,
        0.5
       ],
       "anchoredPosition": [
        270,
        250
       ],
       "sizeDelta": [
        300,
        300
       ]
      },
      {
       "type": "Image",
       "color": [
        1,
        1,
        1,
        0.85
       ],
       "sprite": "UI/Hud/JoystickBase",
       "raycastTarget": false
      }
     ],
     "children": [
      {
       "name": "Knob",
       "components": [
        {
         "type": "RectTransform",
         "anchoredPosition": [
          0,
          0
         ],
         "sizeDelta": [
          130,
          130
         ]
        },
        {
         "type": "Image",
         "color": [
          1,
          1,
          1,
          0.92
         ],
         "sprite": "UI/Hud/JoystickKnob",
         "raycastTarget": false
        }
       ]
      }
     ]
    }
   ]
  },
  {
   "name": "ButtonA",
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
      0.5,
      0.5
     ],
     "anchoredPosition": [
      -260,
      230
     ],
     "sizeDelta": [
      190,
      190
     ]
    },
    {
     "type": "Image",
     "color": [
      0.78,
      0.36,
      0.22,
      0.92
     ],
     "sprite": "UI/Hud/ButtonRound",
     "raycastTarget": true
    },
    {
     "type": "UI_EventAgent",
     "m_receiver": {
      "$ref": ".",
      "$component": "UI_TouchControl"
     },
     "information": "1"
    }
   ],
   "children": [
    {
     "name": "Glyph",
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
        45.6,
        45.6
       ],
       "offsetMax": [
        -45.6,
        -45.6
       ]
      },
      {
       "type": "Image",
       "color": [
        1,
        1,
        1,
        0.95
       ],
       "sprite": "UI/Hud/GlyphSword",
       "raycastTarget": false
      }
     ]
    },
    {
     "name": "Letter",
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
        0.5,
        0.5
       ],
       "anchoredPosition": [
        30.400000000000002,
        30.400000000000002
       ],
       "sizeDelta": [
        44,
        44
       ]
      },
      {
       "type": "Text",
       "text": "A",
       "fontSize": 26,
       "alignment": "MiddleCenter",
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
    }
   ]
  },
  {
   "name": "ButtonB",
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
      0.5,
      0.5
     ],
     "anchoredPosition": [
      -470,
      150
     ],
     "sizeDelta": [
      140,
      140
     ]
    },
    {
     "type": "Image",
     "color": [
      0.62,
      0.22,
      0.2,
      0.92
     ],
     "sprite": "UI/Hud/ButtonRound",
     "raycastTarget": true
    },
    {
     "type": "UI_EventAgent",
     "m_receiver": {
      "$ref": ".",
      "$component": "UI_TouchControl"
     },
     "information": "2"
    }
   ],
   "children": [
    {
     "name": "Glyph",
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
        33.6,
        33.6
       ],
       "offsetMax": [
        -33.6,
        -33.6
       ]
      },
      {
       "type": "Image",
       "color": [
        1,
        1,
        1,
        0.95
       ],
       "sprite": "UI/Hud/GlyphHeavy",
       "raycastTarget": false
      }
     ]
    },
    {
     "name": "Letter",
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
        0.5,
        0.5
       ],
       "anchoredPosition": [
        22.400000000000002,
        22.400000000000002
       ],
       "sizeDelta": [
        44,
        44
       ]
      },
      {
       "type": "Text",
       "text": "B",
       "fontSize": 26,
       "alignment": "MiddleCenter",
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
    }
   ]
  },
  {
   "name": "ButtonC",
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
      0.5,
      0.5
     ],
     "anchoredPosition": [
      -430,
      360
     ],
     "sizeDelta": [
      130,
      130
     ]
    },
    {
     "type": "Image",
     "color": [
      0.24,
      0.42,
      0.7,
      0.92
     ],
     "sprite": "UI/Hud/ButtonRound",
     "raycastTarget": true
    },
    {
     "type": "UI_EventAgent",
     "m_receiver": {
      "$ref": ".",
      "$component": "UI_TouchControl"
     },
     "information": "3"
    }
   ],
   "children": [
    {
     "name": "Glyph",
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
        31.2,
        31.2
       ],
       "offsetMax": [
        -31.2,
        -31.2
       ]
      },
      {
       "type": "Image",
       "color": [
        1,
        1,
        1,
        0.95
       ],
       "sprite": "UI/Hud/GlyphShield",
       "raycastTarget": false
      }
     ]
    },
    {
     "name": "Letter",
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
        0.5,
        0.5
       ],
       "anchoredPosition": [
        20.8,
        20.8
       ],
       "sizeDelta": [
        44,
        44
       ]
      },
      {
       "type": "Text",
       "text": "C",
       "fontSize": 26,
       "alignment": "MiddleCenter",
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
    }
   ]
  },
  {
   "name": "ButtonD",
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
      0.5,
      0.5
     ],
     "anchoredPosition": [
      -230,
      460
     ],
     "sizeDelta": [
      130,
      130
     ]
    },
    {
     "type": "Image",
     "color": [
      0.24,
      0.6,
      0.5,
      0.92
     ],
     "sprite": "UI/Hud/ButtonRound",
     "raycastTarget": true
    },
    {
     "type": "UI_EventAgent",
     "m_receiver": {
      "$ref": ".",
      "$component": "UI_TouchControl"
     },
     "information": "4"
    }
   ],
   "children": [
    {
     "name": "Glyph",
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
        31.2,
        31.2
       ],
       "offsetMax": [
        -31.2,
        -31.2
       ]
      },
      {
       "type": "Image",
       "color": [
        1,
        1,
        1,
        0.95
       ],
       "sprite": "UI/Hud/GlyphDodge",
       "raycastTarget": false
      }
     ]
    },
    {
     "name": "Letter",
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
        0.5,
        0.5
       ],
       "anchoredPosition": [
        20.8,
        20.8
       ],
       "sizeDelta": [
        44,
        44
       ]
      },
      {
       "type": "Text",
       "text": "D",
       "fontSize": 26,
       "alignment": "MiddleCenter",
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
    }
   ]
  },
  {
   "name": "Potion",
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
      0.5,
      0.5
     ],
     "anchoredPosition": [
      -110,
      560
     ],
     "sizeDelta": [
      128,
      128
     ]
    },
    {
     "type": "Image",
     "color": [
      0.16,
      0.18,
      0.26,
      0.92
     ],
     "sprite": "UI/Hud/ButtonRound",
     "raycastTarget": true
    },
    {
     "type": "Button",
     "hoverColor": [
      1.5,
      1.5,
      1.5,
      1
     ],
     "pressedColor": [
      0.7,
      0.7,
      0.7,
      1
     ],
     "onClick": [
      {
       "component": "UI_TouchControl",
       "method": "UseHpAgentia"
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
        0
       ],
       "anchorMax": [
        1,
        1
       ],
       "offsetMin": [
        16,
        16
       ],
       "offsetMax": [
        -16,
        -16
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
       "sprite": "UI/Hud/Potion",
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
        0,
        0,
        0,
        0.62
       ],
       "sprite": "UI/Hud/Circle",
       "raycastTarget": false,
       "imageType": "filled",
       "fillMethod": "radial360",
       "fillAmount": 0
      }
     ]
    },
    {
     "name": "Count",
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
        -4,
        2
       ],
       "sizeDelta": [
        60,
        40
       ]
      },
      {
       "type": "Text",
       "text": "0",
       "fontSize": 32,
       "alignment": "LowerRight",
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
       "outlineWidth": 3,
       "raycastTarget": false
      }
     ]
    }
   ]
  },
  {
   "name": "BackupWeapon",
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
      0.5,
      0.5
     ],
     "anchoredPosition": [
      -110,
      700
     ],
     "sizeDelta": [
      118,
      118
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
     "type": "Button",
     "hoverColor": [
      1.4,
      1.4,
      1.4,
      1
     ],
     "pressedColor": [
      0.7,
      0.7,
      0.7,
      1
     ],
     "onClick": [
      {
       "component": "UI_TouchControl",
       "method": "DoWeaponSwitch"
      }
     ]
    }
   ],
   "children": [
    {
     "name": "WeaponPicture",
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
        0,
        0,
        0,
        0
       ],
       "raycastTarget": false
      }
     ]
    },
    {
     "name": "WeaponPictureMask",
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
       "sprite": "UI/Hud/SlotMask",
       "raycastTarget": false,
       "imageType": "filled",
       "fillMethod": "vertical",
       "fillOrigin": 0,
       "fillAmount": 1
      }
     ]
    },
    {
     "name": "Switch",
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
        -10,
        -10
       ],
       "sizeDelta": [
        44,
        44
       ]
      },
      {
       "type": "Image",
       "color": [
        1,
        0.86,
        0.5,
        1
       ],
       "sprite": "UI/Hud/GlyphSwitch",
       "raycastTarget": false
      }
     ]
    }
   ]
  }
 ]
}