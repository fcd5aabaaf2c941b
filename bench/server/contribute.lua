-- wrk script: jackpot contributions as the game sends them (form post, add_value 90 on table 1).
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.body = "appli_id=" .. (os.getenv("VP_APPLI_ID") or "1042") ..
           "&game_key=1&access_key=" .. (os.getenv("VP_ACCESS_KEY") or "Dv7kQ2mX9pL4sR8t") ..
           "&add_value=90"
