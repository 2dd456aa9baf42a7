{
 "name": "UI_TouchControl_Keyboard",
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
   "name": "Potion",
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
      110,
      150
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
    },
    {
     "name": "Key",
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
        0
       ],
       "anchoredPosition": [
        0,
        4
       ],
       "sizeDelta": [
        120,
        34
       ]
      },
      {
       "type": "Text",
       "text": "",
       "fontSize": 26,
       "alignment": "LowerCenter",
       "color": "#FFD35A",
       "outlineColor": [
        0.02,
        0.02,
        0.04,
        0.9
       ],
       "outlineWidth": 2,
       "raycastTarget": false
      },
      {
       "type": "LanguageAutoButton",
       "buttonKey": "UseItem"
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
      260,
      150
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
    },
    {
     "name": "Key",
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
        0
       ],
       "anchoredPosition": [
        0,
        4
       ],
       "sizeDelta": [
        120,
        34
       ]
      },
      {
       "type": "Text",
       "text": "",
       "fontSize": 26,
       "alignment": "LowerCenter",
       "color": "#FFD35A",
       "outlineColor": [
        0.02,
        0.02,
        0.04,
        0.9
       ],
       "outlineWidth": 2,
       "raycastTarget": false
      },
      {
       "type": "LanguageAutoButton",
       "buttonKey": "SwitchWeapon"
      }
     ]
    }
   ]
  }
 ]
}