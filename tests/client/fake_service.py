# A stand-in for the online service and its static file host, for the client tests only.
# Python 3 standard library; started by FakeService.cpp as
#   fake_service.py <state folder> <lifetime seconds>
# It writes "<folder>/ports" ("service static control") once it listens, logs every request it
# reads to "<folder>/request-N" and takes commands from the test on the control port, one line
# each, answered by one line ("ok" or "error ...").
#
# Both hosts are served on their own ports; through a proxy the request target is the whole
# URL and the Host line decides (a host beginning with "static" or naming the static port).
import bz2, hashlib, json, os, socket, struct, sys, threading, time
from urllib.parse import unquote_to_bytes

folder, lifetime = sys.argv[1], float(sys.argv[2])
threading.Timer(lifetime, lambda: os._exit(0)).start()

MAX_HEAD = 256 * 1024
lock = threading.Lock()
state = {
    'users': {},        # name -> {'password', 'id', 'elevation'}
    'sessions': {},     # user id (text) -> (session id, session key)
    'saves': {},        # id -> dict (see add_save)
    'next_save': 1000,
    'next_session': 1,
    'faults': [],       # [path prefix, kind, remaining (-1 for ever)]
    'stalls': 0,        # connections still to be held unanswered from the accept on
    'replies': [],      # [path prefix, status, body bytes, remaining]
    'requests': 0,
    'active': 0,
    'most_active': 0,
    'connections': 0,
    'motd': 'Welcome',
    'notifications': [],
    'tags': [],         # [tag, count]
    'profiles': {},     # user name -> dict
    'comments': {},     # save id -> list of dicts
}


def hexs(data):
    return data.hex() if data else '-'


def log_request(req):
    with lock:
        index = state['requests']
        state['requests'] += 1
    lines = ['role ' + hexs(req['role'].encode()), 'method ' + hexs(req['method']),
             'target ' + hexs(req['target']), 'path ' + hexs(req['path'])]
    for name, value in req['headers']:
        lines.append('header %s %s' % (hexs(name), hexs(value)))
    for name, filename, data in req['parts']:
        lines.append('part %s %s %s' % (hexs(name), hexs(filename), hexs(data)))
    lines.append('body ' + hexs(req['body']))
    lines.append('raw ' + hexs(req['raw']))
    path = os.path.join(folder, 'request-%d' % index)
    with open(path + '.tmp', 'w') as out:
        out.write('\n'.join(lines) + '\n')
    os.rename(path + '.tmp', path)


# {==== Request parsing ====

def read_request(peer, port_role):
    data = b''
    while b'\r\n\r\n' not in data:
        if len(data) > MAX_HEAD:
            return None
        chunk = peer.recv(65536)
        if not chunk:
            return None
        data += chunk
    head, body = data.split(b'\r\n\r\n', 1)
    lines = head.split(b'\r\n')
    words = lines[0].split(b' ')
    if len(words) != 3:
        return None
    method, target = words[0], words[1]
    headers = []
    for line in lines[1:]:
        name, sep, value = line.partition(b': ')
        headers.append((name, value if sep else b''))
    length = 0
    for name, value in headers:
        if name.lower() == b'content-length':
            length = int(value)
    while len(body) < length:
        chunk = peer.recv(65536)
        if not chunk:
            break
        body += chunk
    body = body[:length]
    host = header(headers, b'Host') or b''
    role = port_role
    url = target
    if url.startswith(b'http://'):
        rest = url[7:]
        slash = rest.find(b'/')
        host = rest[:slash] if slash >= 0 else rest
        url = rest[slash:] if slash >= 0 else b'/'
    if host.startswith(b'static') or host.endswith(b':%d' % ports['static']):
        role = 'static'
    elif host.endswith(b':%d' % ports['service']) or host.startswith(b'service'):
        role = 'service'
    path, _, query = url.partition(b'?')
    req = {'role': role, 'method': method, 'target': target, 'path': path, 'query': parse_query(query),
           'headers': headers, 'body': body, 'raw': head + b'\r\n\r\n' + body, 'parts': []}
    ctype = header(headers, b'Content-type')
    if ctype is not None:
        req['parts'] = parse_multipart(ctype, body)
    return req


def header(headers, name):
    for n, v in headers:
        if n == name:
            return v
    return None


def parse_query(query):
    fields = {}
    for item in query.split(b'&'):
        if item:
            key, _, value = item.partition(b'=')
            fields.setdefault(key.decode('latin-1'), unquote_to_bytes(value))
    return fields


def parse_multipart(ctype, body):
    # Only the client's exact layout is accepted, so a drift in it shows in the tests: a comma
    # before "boundary", the part headers in their order and letter case, CRLF everywhere.
    prefix = b'multipart/form-data, boundary='
    if not ctype.startswith(prefix):
        return [(b'!bad-content-type', b'', ctype)]
    boundary = ctype[len(prefix):]
    parts = []
    at = 0
    opening = b'--' + boundary
    while True:
        if not body.startswith(opening, at):
            return parts + [(b'!bad-layout', b'', body[at:])]
        at += len(opening)
        if body.startswith(b'--\r\n', at) and at + 4 == len(body):
            return parts
        if not body.startswith(b'\r\nContent-transfer-encoding: binary\r\n', at):
            return parts + [(b'!bad-part-header', b'', body[at:])]
        at += len(b'\r\nContent-transfer-encoding: binary\r\n')
        end = body.find(b'\r\n\r\n', at)
        if end < 0:
            return parts + [(b'!bad-disposition', b'', body[at:])]
        disposition = body[at:end]
        at = end + 4
        lead = b'content-disposition: form-data; name="'
        if not disposition.startswith(lead):
            return parts + [(b'!bad-disposition', b'', disposition)]
        rest = disposition[len(lead):]
        name, _, rest = rest.partition(b'"')
        filename = b''
        if rest:
            if not (rest.startswith(b'; filename="') and rest.endswith(b'"')):
                return parts + [(b'!bad-disposition', b'', disposition)]
            filename = rest[len(b'; filename="'):-1]
        close = body.find(b'\r\n' + opening, at)
        if close < 0:
            return parts + [(b'!unterminated', b'', body[at:])]
        parts.append((name, filename, body[at:close]))
        at = close + 2

# }==== Request parsing ====


# {==== Replies ====

def json_reply(value, status=200):
    # Texts stand for bytes (latin-1 both ways), and the client's reader knows no \u escapes.
    return status, json.dumps(value, ensure_ascii=False).encode('latin-1')


def text_reply(text, status=200):
    return status, text.encode() if isinstance(text, str) else text


def vti(width, height, colour):
    planes = bytes([colour[0]]) * (width * height) + bytes([colour[1]]) * (width * height) + \
        bytes([colour[2]]) * (width * height)
    return b'VTi\x00' + struct.pack('<HH', width, height) + bz2.compress(planes)


def part(req, name):
    for n, _, data in req['parts']:
        if n == name:
            return data
    return None


def authenticated(req):
    """The user id when the request carries a live session in X-Auth-User-Id and
    X-Auth-Session-Key, else None."""
    user = header(req['headers'], b'X-Auth-User-Id')
    session = header(req['headers'], b'X-Auth-Session-Key')
    if user is None or session is None:
        return None
    with lock:
        issued = state['sessions'].get(user.decode('latin-1'))
    if issued is None or issued[0] != session.decode('latin-1'):
        return None
    return user.decode('latin-1')


def key_ok(req, user):
    with lock:
        issued = state['sessions'].get(user)
    return issued is not None and req['query'].get('Key') == issued[1].encode()


def refuse(text):
    return json_reply({'Status': 0, 'Error': text})


def user_name(uid):
    with lock:
        for name, user in state['users'].items():
            if str(user['id']) == uid:
                return name
    return ''


def save_number(req, key='ID'):
    try:
        return int(req['query'].get(key, b''))
    except ValueError:
        return None


def login(req):
    name = part(req, b'Username')
    digest = part(req, b'Hash')
    if name is None or digest is None:
        return refuse('Missing username or hash')
    with lock:
        user = state['users'].get(name.decode('latin-1'))
    if user is None:
        return refuse('Unknown user')
    inner = hashlib.md5(user['password'].encode()).hexdigest()
    expected = hashlib.md5(name + b'-' + inner.encode()).hexdigest()
    if digest.decode('latin-1') != expected:
        return refuse('Wrong password')
    with lock:
        n = state['next_session']
        state['next_session'] += 1
        session = ('sid%04dQ%s' % (n, hashlib.md5(b'id%d' % n).hexdigest()[:12]),
                   'key%04dZ%s' % (n, hashlib.md5(b'key%d' % n).hexdigest()[:12]))
        state['sessions'][str(user['id'])] = session
        notifications = list(state['notifications'])
    return json_reply({'Status': 1, 'UserID': user['id'], 'SessionID': session[0], 'SessionKey': session[1],
                       'Elevation': user['elevation'], 'Notifications': notifications})


def save_summary(save):
    return {'ID': save['id'], 'Date': save['date'], 'ScoreUp': save['up'], 'ScoreDown': save['down'],
            'Username': save['user'], 'Name': save['name'], 'Version': save['version'],
            'Published': save['published']}


def service_reply(req):
    path, q, method = req['path'], req['query'], req['method']
    uid = authenticated(req)
    if path == b'/Startup.json':
        with lock:
            return json_reply({'Session': uid is not None, 'Notifications': state['notifications'],
                               'MessageOfTheDay': state['motd']})
    if path == b'/Login.json':
        return login(req)
    if path == b'/Browse.json':
        query = q.get('Search_Query', b'').decode('latin-1')
        category = q.get('Category', b'').decode('latin-1')
        with lock:
            saves = sorted(state['saves'].values(), key=lambda s: s['id'])
        if query.endswith('sort:date'):
            query = query[:-len('sort:date')].rstrip()
            saves.sort(key=lambda s: -s['date'])
        if query:
            saves = [s for s in saves if query.lower() in s['name'].lower()]
        if category == 'Favourites':
            saves = [s for s in saves if uid is not None and uid in s['favourites']]
        elif category.startswith('by:'):
            saves = [s for s in saves if s['user'] == category[3:]]
        start = int(q.get('Start', b'0') or 0)
        count = int(q.get('Count', b'20') or 20)
        chosen = saves[start:start + count]
        return json_reply({'Count': len(saves), 'Saves': [save_summary(s) for s in chosen]})
    if path == b'/Browse/View.json':
        with lock:
            save = state['saves'].get(save_number(req))
        if save is None:
            return text_reply('<html><body>No such save</body></html>', 404)
        return json_reply({'ID': save['id'], 'ScoreUp': save['up'], 'ScoreDown': save['down'],
                           'ScoreMine': save['votes'].get(uid, 0), 'Username': save['user'], 'Name': save['name'],
                           'Description': save['description'], 'Date': save['date'],
                           'Published': save['published'], 'Favourite': uid in save['favourites'],
                           'Comments': len(state['comments'].get(save['id'], [])), 'Views': save['views'],
                           'Version': save['version'], 'Tags': save['tags']})
    if path == b'/Save.api':
        if uid is None:
            return text_reply('Not authenticated')
        data = part(req, b'Data')
        if data is None or part(req, b'Name') is None:
            return text_reply('Missing save data')
        with lock:
            sid = state['next_save']
            state['next_save'] += 1
        add_save({'id': sid, 'name': part(req, b'Name').decode('latin-1'),
                  'description': (part(req, b'Description') or b'').decode('latin-1'),
                  'user': user_name(uid), 'published': part(req, b'Publish') == b'Public', 'data': data.hex()})
        return text_reply('OK %d' % sid)
    if path == b'/Vote.api':
        if uid is None:
            return text_reply('Not authenticated')
        with lock:
            save = state['saves'].get(int(part(req, b'ID') or b'0'))
        action = part(req, b'Action')
        if save is None or action not in (b'Up', b'Down'):
            return text_reply('Cannot vote')
        with lock:
            save['votes'][uid] = 1 if action == b'Up' else -1
            save['up'] = sum(1 for v in save['votes'].values() if v > 0)
            save['down'] = sum(1 for v in save['votes'].values() if v < 0)
        return text_reply('OK')
    if path == b'/GetScript.api':
        return text_reply('-- script %s\n' % q.get('Author', b'').decode('latin-1'))
    if path == b'/User.json':
        name = q.get('Name', b'').decode('latin-1')
        with lock:
            user = state['users'].get(name)
            profile = dict(state['profiles'].get(name, {}))
        if user is None:
            return json_reply({})
        return json_reply({'User': {'ID': user['id'], 'Username': name, 'Biography': profile.get('Biography', ''),
                                    'Location': profile.get('Location', ''), 'Age': profile.get('Age', 0)}})
    if path == b'/Browse/Tags.json':
        query = q.get('Search_Query', b'').decode('latin-1')
        with lock:
            tags = [t for t in state['tags'] if query in t[0]]
        start = int(q.get('Start', b'0') or 0)
        count = int(q.get('Count', b'20') or 20)
        return json_reply({'TagTotal': len(tags), 'Tags': [{'Count': c, 'Tag': t} for t, c in tags[start:start + count]]})
    if path == b'/Browse/Comments.json' and method == b'GET':
        with lock:
            comments = list(state['comments'].get(save_number(req), []))
        start = int(q.get('Start', b'0') or 0)
        count = int(q.get('Count', b'20') or 20)
        return json_reply(comments[start:start + count])

    # Everything below changes something and needs a session.
    if uid is None:
        return refuse('Not authenticated')
    if path == b'/Profile.json':
        name = user_name(uid)  # takes the lock itself, so not under it
        with lock:
            profile = state['profiles'].setdefault(name, {})
            profile['Biography'] = (part(req, b'Biography') or b'').decode('latin-1')
            profile['Location'] = (part(req, b'Location') or b'').decode('latin-1')
        return json_reply({'Status': 1})
    if path == b'/Browse/Comments.json':
        text = part(req, b'Comment')
        if not text:
            return refuse('Empty comment')
        name = user_name(uid)
        with lock:
            state['comments'].setdefault(save_number(req), []).insert(0, {
                'UserID': int(uid), 'Username': name, 'FormattedUsername': name, 'Text': text.decode('latin-1')})
        return json_reply({'Status': 1})
    if not key_ok(req, uid):
        return refuse('Bad key')
    with lock:
        save = state['saves'].get(save_number(req))
    if save is None:
        return refuse('No such save')
    if path == b'/Browse/Delete.json':
        mode = q.get('Mode')
        if mode == b'Delete':
            with lock:
                del state['saves'][save['id']]
        elif mode == b'Unpublish':
            save['published'] = False
        else:
            return refuse('Unknown mode')
        return json_reply({'Status': 1})
    if path == b'/Browse/Favourite.json':
        with lock:
            if q.get('Mode') == b'Remove':
                save['favourites'].discard(uid)
            else:
                save['favourites'].add(uid)
        return json_reply({'Status': 1})
    if path == b'/Browse/Report.json':
        reason = part(req, b'Reason')
        if reason is None:
            return refuse('No reason given')
        with lock:
            save['reports'].append(reason.decode('latin-1'))
        return json_reply({'Status': 1})
    if path == b'/Browse/EditTag.json':
        op, tag = q.get('Op'), q.get('Tag', b'').decode('latin-1')
        with lock:
            if op == b'add' and tag and tag not in save['tags']:
                save['tags'].append(tag)
            elif op == b'delete' and tag in save['tags']:
                save['tags'].remove(tag)
            elif op not in (b'add', b'delete'):
                return refuse('Unknown operation')
            return json_reply({'Status': 1, 'Tags': list(save['tags'])})
    return text_reply('<html><body>Not Found</body></html>', 404)


def static_reply(req):
    path = req['path'].decode('latin-1')
    if path.startswith('/avatars/') and path.endswith('.vti'):
        return 200, vti(8, 8, (0, 0, 255))
    name = path[1:]
    kind = None
    if name.endswith('_small.vti'):
        name, kind = name[:-len('_small.vti')], 'thumb'
    elif name.endswith('.qcs'):
        name, kind = name[:-len('.qcs')], 'data'
    sid, _, date = name.partition('_')
    with lock:
        save = state['saves'].get(int(sid)) if sid.isdigit() else None
    if save is None or kind is None or (date and str(save['date']) != date):
        return text_reply('<html><body>Not Found</body></html>', 404)
    if kind == 'thumb':
        return 200, vti(save['thumb'][0], save['thumb'][1], (255, 0, 0))
    return 200, bytes.fromhex(save['data'])


def add_save(fields):
    save = {'id': 0, 'date': 1700000000, 'up': 0, 'down': 0, 'user': '', 'name': '', 'description': '',
            'published': True, 'version': 0, 'views': 0, 'tags': [], 'data': '', 'thumb': [4, 3]}
    save.update(fields)
    save['votes'], save['favourites'], save['reports'] = {}, set(), []
    with lock:
        state['saves'][save['id']] = save

# }==== Replies ====


# {==== Misbehaviour ====

def take(listing, path):
    with lock:
        for entry in listing:
            if path.startswith(entry[0]) and entry[-1] != 0:
                if entry[-1] > 0:
                    entry[-1] -= 1
                return entry
    return None


def framed(status, body, extra=b''):
    reason = {200: b'OK', 404: b'Not Found', 500: b'Internal Server Error'}.get(status, b'Status')
    return b'HTTP/1.1 %d %s\r\nContent-Length: %d\r\nConnection: close\r\n%s\r\n' % (
        status, reason, len(body), extra) + body


def wait_for_close(peer, seconds=30):
    # Holds the connection without answering until the client gives up.
    peer.settimeout(seconds)
    try:
        while peer.recv(65536):
            pass
    except OSError:
        pass


def misbehave(peer, kind):
    if kind == 'close-mid-body':
        peer.sendall(b'HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{"Status": 1')
    elif kind == 'chunked':
        body = b'{"Status": 1, "Error": "", "Count": 0, "Saves": []}'
        peer.sendall(b'HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n' +
                     b'%x;name=value\r\n' % 10 + body[:10] + b'\r\n' +
                     b'%x\r\n' % (len(body) - 10) + body[10:] + b'\r\n0;last\r\n\r\n')
    elif kind == 'continue':
        peer.sendall(b'HTTP/1.1 100 Continue\r\n\r\n' + framed(200, b'{"Status": 1}'))
    elif kind == 'bad-status-line':
        peer.sendall(b'HTTP/1.1200\r\nContent-Length: 13\r\n\r\n{"Status": 1}')
    elif kind == 'html-404':
        peer.sendall(framed(404, b'<html><body><h1>Not Found</h1></body></html>'))
    elif kind == 'html-200':
        peer.sendall(framed(200, b'<html><body><h1>Maintenance</h1></body></html>'))
    elif kind == 'endless-header':
        peer.sendall(b'HTTP/1.1 200 OK\r\nX-Filler: ')
        try:
            for _ in range(64):
                peer.sendall(b'a' * 16384)
        except OSError:
            pass
        wait_for_close(peer, 5)
    elif kind == 'huge-length':
        peer.sendall(b'HTTP/1.1 200 OK\r\nContent-Length: 99999999999999\r\n\r\n{"Status": 1}')
        wait_for_close(peer, 5)
    elif kind == 'negative-length':
        peer.sendall(b'HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n{"Status": 1}')
    elif kind == 'json-bomb':
        depth = 200000
        peer.sendall(framed(200, b'[' * depth + b']' * depth))
    elif kind == 'bad-vti':
        peer.sendall(framed(200, b'VTi\x00' + struct.pack('<HH', 4, 3) + b'BZh91AY&SY-not-really-bzip2'))
    elif kind == 'huge-vti':
        peer.sendall(framed(200, b'VTi\x00' + struct.pack('<HH', 65535, 65535) + bz2.compress(b'\x00' * 64)))
    elif kind == 'bad-save':
        peer.sendall(framed(200, b'OPS1' + bytes(range(256)) * 4))

# }==== Misbehaviour ====


def serve(peer, port_role):
    with lock:
        state['active'] += 1
        state['connections'] += 1
        state['most_active'] = max(state['most_active'], state['active'])
    try:
        with lock:
            stall = state['stalls'] > 0
            state['stalls'] -= 1 if stall else 0
        if stall:
            wait_for_close(peer)
            return
        req = read_request(peer, port_role)
        if req is None:
            return
        log_request(req)
        fault = take(state['faults'], req['path'])
        if fault is not None:
            misbehave(peer, fault[1])
            return
        canned = take(state['replies'], req['path'])
        if canned is not None:
            peer.sendall(framed(canned[1], canned[2]))
            return
        status, body = service_reply(req) if req['role'] == 'service' else static_reply(req)
        delay = state.get('delay', 0)
        if delay:
            time.sleep(delay / 1000.0)
        peer.sendall(framed(status, body))
    except (OSError, ValueError):
        pass
    finally:
        with lock:
            state['active'] -= 1
        try:
            peer.close()
        except OSError:
            pass


def control(command):
    words = command.split(' ')
    if words[0] == 'user':  # user <name hex> <password hex> <id> <elevation hex>
        name, password = bytes.fromhex(words[1]).decode('latin-1'), bytes.fromhex(words[2]).decode('latin-1')
        with lock:
            state['users'][name] = {'password': password, 'id': int(words[3]),
                                    'elevation': bytes.fromhex(words[4]).decode('latin-1') if words[4] != '-' else ''}
    elif words[0] == 'save':  # save <json hex>
        add_save(json.loads(bytes.fromhex(words[1]).decode()))
    elif words[0] == 'fault':  # fault <path hex> <kind> <times>
        path = bytes.fromhex(words[1]) if words[1] != '-' else b''
        with lock:
            if words[2] == 'stall':
                state['stalls'] += int(words[3]) if int(words[3]) > 0 else 1 << 30
            else:
                state['faults'].append([path, words[2], int(words[3])])
    elif words[0] == 'reply':  # reply <path hex> <status> <body hex> <times>
        body = bytes.fromhex(words[3]) if words[3] != '-' else b''
        with lock:
            state['replies'].append([bytes.fromhex(words[1]), int(words[2]), body, int(words[4])])
    elif words[0] == 'set':  # set <name> <json hex>: motd, notifications, tags, delay, comments
        value = json.loads(bytes.fromhex(words[2]).decode())
        if words[1] == 'comments':  # JSON keys are texts; the service looks comments up by number
            value = {int(k): v for k, v in value.items()}
        with lock:
            state[words[1]] = value
    elif words[0] == 'get':  # get <name>: a value of the state as JSON
        with lock:
            value = state[words[1]]
            if words[1] == 'saves':
                value = {k: dict(v, favourites=sorted(v['favourites'])) for k, v in value.items()}
            return 'ok ' + json.dumps(value).encode().hex()
    elif words[0] == 'clear':
        with lock:
            state['faults'].clear()
            state['replies'].clear()
            state['stalls'] = 0
    else:
        return 'error unknown command'
    return 'ok'


def control_loop(server):
    while True:
        peer, _ = server.accept()
        stream = peer.makefile('rwb')
        for line in stream:
            try:
                answer = control(line.decode().strip())
            except Exception as error:  # any fault of a command goes back to the test
                answer = 'error ' + repr(error).replace('\n', ' ')
            stream.write(answer.encode() + b'\n')
            stream.flush()
        peer.close()


def listen():
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(('127.0.0.1', 0))
    server.listen(64)
    return server


def accept_loop(server, role):
    while True:
        peer, _ = server.accept()
        threading.Thread(target=serve, args=(peer, role), daemon=True).start()


servers = {'service': listen(), 'static': listen(), 'control': listen()}
ports = {role: server.getsockname()[1] for role, server in servers.items()}
threading.Thread(target=accept_loop, args=(servers['service'], 'service'), daemon=True).start()
threading.Thread(target=accept_loop, args=(servers['static'], 'static'), daemon=True).start()
threading.Thread(target=control_loop, args=(servers['control'],), daemon=True).start()
with open(os.path.join(folder, 'ports.tmp'), 'w') as out:
    out.write('%d %d %d' % (ports['service'], ports['static'], ports['control']))
os.rename(os.path.join(folder, 'ports.tmp'), os.path.join(folder, 'ports'))
while True:
    time.sleep(3600)
