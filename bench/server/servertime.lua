-- wrk script: the server-time request as the game sends it; VP_USER_ID names a registered user.
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.body = "appli_id=" .. (os.getenv("VP_APPLI_ID") or "1042") ..
           "&game_key=2&access_key=" .. (os.getenv("VP_ACCESS_KEY") or "Dv7kQ2mX9pL4sR8t") ..
           "&user_id=" .. (os.getenv("VP_USER_ID") or "")
