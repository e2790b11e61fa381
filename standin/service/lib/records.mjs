// Conversion between the profile form fields the app posts and the VPN record it reads back.

const TEXT_FIELDS = {
  name: 'name',
  desc: 'desc',
  server: 'server',
  remote_id: 'remoteId',
  local_id: 'localId',
  username: 'username',
  password: 'password',
  group_name: 'groupName',
  secret: 'secret',
  country: 'country',
  country_code: 'countryCode',
};
const NUMBER_FIELDS = {
  type_id: 'typeId',
  user_authentication: 'userAuthentication',
  rsa_securid: 'rsaSecurid',
  send_all_traffic: 'sendAllTraffic',
};
const PROXY_TEXT_FIELDS = {
  proxy_url: 'url',
  proxy_server: 'server',
  proxy_port: 'port',
  proxy_username: 'username',
  proxy_password: 'password',
};
const PROXY_NUMBER_FIELDS = { proxy_status: 'status', proxy_authentication: 'authentication' };

export class RecordError extends Error {}

function numberOf(name, text) {
  if (!/^-?\d+$/.test(text)) throw new RecordError(`${name} must be a whole number`);
  return Number(text);
}

// Applies the form's fields onto `record` (fields left out keep their value) and returns it.
export function applyProfileForm(record, fields) {
  for (const [name, value] of fields) {
    if (name in TEXT_FIELDS) record[TEXT_FIELDS[name]] = value;
    else if (name in NUMBER_FIELDS) record[NUMBER_FIELDS[name]] = numberOf(name, value);
    else if (name in PROXY_TEXT_FIELDS) record.vpnProxy[PROXY_TEXT_FIELDS[name]] = value;
    else if (name in PROXY_NUMBER_FIELDS) record.vpnProxy[PROXY_NUMBER_FIELDS[name]] = numberOf(name, value);
  }
  if (record.countryCode) record.countryCode = record.countryCode.toLowerCase();
  return record;
}

export function emptyProfile(id) {
  return {
    id,
    groupId: 1,
    name: '',
    typeId: 1,
    desc: '',
    server: '',
    remoteId: '',
    localId: '',
    userAuthentication: 2,
    username: '',
    password: '',
    secret: '',
    groupName: '',
    rsaSecurid: 0,
    sendAllTraffic: 0,
    vpnProxy: { status: 1, url: '', server: '', port: '', authentication: 0, username: '', password: '' },
    country: '',
    countryCode: '',
    city: '',
    createdAt: new Date().toISOString(),
  };
}
