{"queue": 2000, "passes": [{"lightMode": "Forward", "program": "World/BenchProperties.glsl"}]}
