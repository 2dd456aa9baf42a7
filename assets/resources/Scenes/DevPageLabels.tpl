{
  "name": "DevPageLabels",
  "children": [
    {
      "name": "PageLabel",
      "active": false,
      "components": [
        {"type": "WorldText", "text": "0", "fontSize": 48, "height": 0.7, "color": [1, 0.9, 0.3, 1]}
      ]
    },
    {
      "name": "VirtualTexture",
      "components": [
        {"type": "RVT", "frameOperationCount": 5, "ifDrawDizmos": true, "ifUseFeedBack": true, "lodLevel0Size": 2,
         "mapSizePow": 3, "physicPageWidth": 32, "physicPageSize": 96, "vrt_size": 64,
         "mat_blend": "World/Materials/RVTBlend", "pageLogText": {"$ref": "PageLabel"},
         "textRotation": [90, 0, 0], "textScale": [1, 1, 1]}
      ]
    }
  ]
}
