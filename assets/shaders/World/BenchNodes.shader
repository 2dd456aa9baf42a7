{"queue": 2000, "properties": {"circleRange": 1000}, "passes": [{"lightMode": "Forward", "program": "World/BenchNodes.glsl"}]}
