#!/usr/bin/python3
"""A local FTP server for tests: one account, a root folder, every command
received appended to a log, chosen DELE answered 550 and STOR 553, optional
slow uploads. Prints its port on the first line; stops by itself."""
import argparse
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--root", required=True)
    p.add_argument("--log", required=True)
    p.add_argument("--user", default="uploader")
    p.add_argument("--password", default="secret")
    # NAME or NAME:CODE; DELE is refused with 550, STOR with 553 unless CODE says.
    p.add_argument("--refuse-dele", action="append", default=[])
    p.add_argument("--refuse-stor", action="append", default=[])
    p.add_argument("--slow", action="store_true", help="uploads at 64 bytes a second")
    p.add_argument("--lifetime", type=float, default=60)
    a = p.parse_args()

    auth = DummyAuthorizer()
    auth.add_user(a.user, a.password, a.root, perm="elradfmw")

    class Recording(FTPHandler):
        def pre_process_command(self, line, cmd, arg):
            with open(a.log, "a") as f:
                f.write((cmd + " " + arg).strip() + "\n")
            name = (arg or "").lstrip("/")
            refusals = {"DELE": a.refuse_dele, "STOR": a.refuse_stor}.get(cmd, [])
            for refusal in refusals:
                target, _, code = refusal.partition(":")
                if name == target:
                    self.respond((code or ("550" if cmd == "DELE" else "553")) + " Refused.")
                    return
            super().pre_process_command(line, cmd, arg)

    Recording.authorizer = auth
    Recording.passive_ports = None
    if a.slow:
        dtp = ThrottledDTPHandler
        dtp.read_limit = 64
        Recording.dtp_handler = dtp

    server = FTPServer(("127.0.0.1", 0), Recording)
    print(server.socket.getsockname()[1], flush=True)
    threading.Timer(a.lifetime, server.close_all).start()
    server.serve_forever(timeout=0.2, blocking=True, handle_exit=True)


if __name__ == "__main__":
    main()
