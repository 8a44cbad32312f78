"""Opens presentations in a private headless LibreOffice and reports what it saw.

    python3 lo_open_check.py WORKDIR FILE PASSWORD [FILE PASSWORD ...]

An empty PASSWORD loads without one. One JSON line per file on stdout:
    {"file": F, "loaded": bool, "slides": N, "readOnly": bool, "title": T, "author": A, "error": E}
"""

import json
import os
import subprocess
import sys
import time


def main():
    workdir, args = sys.argv[1], sys.argv[2:]
    import uno
    from com.sun.star.beans import PropertyValue

    def prop(name, value):
        p = PropertyValue()
        p.Name = name
        p.Value = value
        return p

    pipe = "vellomar-check-%d" % os.getpid()
    office = subprocess.Popen(
        ["soffice", "--headless", "--invisible", "--norestore", "--nologo",
         "-env:UserInstallation=" + uno.systemPathToFileUrl(os.path.join(workdir, "lo-profile")),
         "--accept=pipe,name=%s;urp;" % pipe],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        ctx = None
        for _ in range(240):
            try:
                ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
                break
            except Exception:
                time.sleep(0.5)
        desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        for i in range(0, len(args), 2):
            path, password = args[i], args[i + 1]
            result = {"file": path, "loaded": False}
            load = [prop("Hidden", True)]
            if password:
                load.append(prop("Password", password))
            try:
                doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(path), "_blank", 0, tuple(load))
                if doc is not None:
                    result["loaded"] = True
                    result["slides"] = doc.getDrawPages().getCount()
                    result["readOnly"] = bool(doc.isReadonly())
                    props = doc.getDocumentProperties()
                    result["title"] = props.Title
                    result["author"] = props.Author
                    result["subject"] = props.Subject
                    result["keywords"] = list(props.Keywords)
                    result["description"] = props.Description
                    doc.close(True)
            except Exception as exc:
                result["error"] = str(exc)
            print(json.dumps(result, ensure_ascii=False), flush=True)
        try:
            desktop.terminate()
        except Exception:
            pass
    finally:
        try:
            office.wait(timeout=20)
        except Exception:
            os.killpg(office.pid, 9)


if __name__ == "__main__":
    main()
